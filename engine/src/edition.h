#pragma once
// What distinguishes the engine of one release from another. The full edition sets every switch
// to the full release's behaviour; the earlier programs' editions turn features off or on.

#include <cstdint>
#include <span>
#include <string_view>

#include "abacor/engine.h"
#include "text.h"

namespace abacor {

namespace detail {

// Which answer a console row gives, decided at the time of the call.
enum class Answer {
    Fixed,      // the row's text
    HelpHint,   // the edition's help hint
    Version,    // the edition's version text
    Copyright,  // the maker's texts
    Email,
    Homepage,
    Professional,      // the professional list, "var()" appended when variables are usable
    Commands,          // the level overview of editions 3.01/2.01
    ProfessionalOnly,  // the text, or the disabled text when basicOnly is on
    VariablesOnly,     // the text, or the disabled text when basicOnly is on or no variables
};

struct ConsoleRow {
    std::string_view key;  // upper case, exactly as matched
    Answer answer;
    std::string_view text = {};
};

enum class RelationalKind {
    None,     // relational operators and logical words stay in the term
    Ordered,  // no neighbour test; the logical words as an ordered list of replacements
    Coded,    // neighbour sets, hex operands, logical words encoded by binding strength
};

// The function words of the parenthesis pass.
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

}  // namespace detail

struct Edition {
    std::string_view name;
    std::string_view versionText;
    std::string_view copyright;
    std::string_view email;
    std::string_view homepage;
    std::string_view professionalList;
    std::string_view helpHint;
    std::span<const detail::ConsoleRow> console;
    // A bit for each byte length below 64 that a console key has, worked out from `console`
    // where the editions are made: an ASCII term of another length is no command. Every bit is
    // set until then.
    std::uint64_t consoleKeyLengths = ~std::uint64_t{0};
    std::span<const detail::FunctionWord> functions;  // in the order they are tested

    detail::CharSet operandChars;
    detail::CharSet delimiterChars;

    bool emptyTermGivesVersion = true;    // otherwise the empty text
    bool hasVariables = true;             // Evaluate passes its table; 1.01 only has Calculate
    bool relationalInPreparation = true;  // "=+-", ">+-", "<+-" undone in preparation
    bool percentAsDivision = false;       // "%" written as "/100" in preparation
    bool balanceParentheses = true;
    bool dropPlusAfterParenthesis = true;    // each round drops "(+"
    bool removeDoubleMinus = true;           // the parenthesis pass removes "--"
    bool operandValues = true;               // hex, "!", "%" suffixes, letter test, invalid marker
    bool blockedLevelEndsRound = false;      // a guarded power or quotient stops its level
    bool negativeBaseRule = true;            // -2^2 is -4
    bool rewriteParenthesisAsNumber = true;  // (2.50) becomes 2.5
    bool powerBehindParenthesis = true;      // a group takes the "^" behind it, (2)^3 at once
                                             // and sgn(-5)^2 as (-1)^2
    bool frcFloor = false;                   // frc(x) = x - floor(x) instead of x - fix(x)
    bool varLenient = false;                 // index by floor; an empty entry replaces the call
    bool shortVariableCount = false;         // the count is a 16-bit value
    detail::RelationalKind relational = detail::RelationalKind::Coded;

    // Whether the token rounds take on the edition's terms: worked out from the switches above
    // where the editions are made (TokenRoundsApply in edition.cpp says which and why).
    bool tokenRounds = true;
};

}  // namespace abacor
