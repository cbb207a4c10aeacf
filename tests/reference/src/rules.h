#pragma once
// The reference algorithm's own primitives and edition descriptions: number text, number reading,
// operand values, letter case, the console's answers and what distinguishes the four editions.
// Each is the plain form of its rule, with none of the engine's shortcuts. The texts an edition
// shows (its version, its help and console tables) are read from the engine's Edition: they are
// no rule of evaluation.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "abacor/engine.h"

namespace abacor::reference {

// A run-time error: the call answers "Overflow" or "Error (n)".
struct RuntimeError {
    int number;
};
inline constexpr int kErrorInvalidCall = 5;
inline constexpr int kErrorOverflow = 6;
inline constexpr int kErrorOutOfMemory = 7;
inline constexpr int kErrorDivisionByZero = 11;
inline constexpr int kErrorOutOfStack = 28;

// A `vld` of 0: the call answers "()".
struct ValidityStop {};

// ---- numbers ----

// The value rounded to 15 significant digits: plain digits ("." as point, no leading zero) when
// the rounded value's decimal exponent lies in -4..14, else "d.ddd" and "E" with a sign and at
// least two digits. "0" for zero. NumberText writes the "+" of a positive exponent, WrittenNumber
// (the form values take in the term) does not.
std::string NumberText(double value);
std::string WrittenNumber(double value);

// The longest leading decimal number of the text (sign, digits with at most one point, an
// exponent that counts only with a digit), correctly rounded; 0 without one. "&h" starts a
// hexadecimal number. Beyond the double range the overflow error; below it 0.
double ReadNumber(std::string_view text);

// The leading hexadecimal digits as 32 bits, two's complement; older digits shift out.
std::int32_t HexValue(std::string_view text);

// The nearest integer, halves to the even one; out of range the overflow error.
std::int32_t RoundToInt32(double value);
std::int16_t RoundToInt16(double value);

// The value, or the overflow error when it is not finite.
double Checked(double value);

// ---- operands ----

inline constexpr std::string_view kPiText = "3.1415926535";

// n! as the engine's users know it: each entry the previous one's written text read back and
// multiplied by n. Empty outside 0..170.
std::string FactorialText(std::int32_t n);

bool IsHexOperand(std::string_view operand);
bool FailsLetterTest(std::string_view operand);

struct Rules;

struct PreparedOperand {
    std::string text;
    bool letterFailed = false;
    bool invalid = false;  // a "!" that cannot be applied
};
PreparedOperand PrepareOperand(std::string_view operand, bool letterTest, const Rules& rules);

// ---- letter case ----

// E/e as "E" (a "+" right behind it dropped), P/p as "P", the codes 1 and 2 as "E" and "P", every
// other letter in lower case (Unicode simple mapping); bytes that are not UTF-8 stay.
std::string PreparedLetterCase(std::string_view term);
// Every letter in upper case (Unicode simple mapping); bytes that are not UTF-8 stay.
std::string UpperCase(std::string_view text);

// ---- editions ----

enum class RelationalKind { None, Ordered, Coded };

enum class Function {
    Log,
    Sqr,
    Sin,
    Cos,
    Tan,
    Atn,
    Int,
    Cnt,
    Abs,
    Sgn,
    Fac,
    Fix,
    Frc,
    Hex,
    Rnd,
    Vld,
    Var
};

struct FunctionWord {
    std::string_view word;
    Function function;
};

// What one edition does, switch by switch. Its texts (version, copyright, help and console
// tables) are the engine's Edition's.
struct Rules {
    std::span<const FunctionWord> functions;
    std::string_view operandChars;
    std::string_view delimiterChars;
    bool emptyTermGivesVersion;
    bool hasVariables;
    bool relationalInPreparation;
    bool percentAsDivision;
    bool balanceParentheses;
    bool dropPlusAfterParenthesis;
    bool removeDoubleMinus;
    bool operandValues;
    bool blockedLevelEndsRound;
    bool negativeBaseRule;
    bool rewriteParenthesisAsNumber;
    bool powerBehindParenthesis;
    bool frcFloor;
    bool varLenient;
    bool shortVariableCount;
    RelationalKind relational;
};

// The rules of the engine's edition; the edition must be one of the four the engine names.
const Rules& RulesOf(const Edition& edition);

// The edition's version text, which an empty term gives where the rules say so.
std::string_view VersionText(const Edition& edition);

// The console's answer to the trimmed term from the edition's table and texts, or nothing when
// it is no command.
std::optional<std::string> ConsoleAnswer(std::string_view trimmed, bool answerVersionOnly,
                                         bool basicOnly, std::int32_t variableCount,
                                         const Edition& edition);

inline bool Contains(std::string_view set, char c) {
    return set.find(c) != std::string_view::npos;
}

}  // namespace abacor::reference
