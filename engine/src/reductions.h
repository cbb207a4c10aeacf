#pragma once
// The reductions themselves, which both ways of working a term share: the rounds over the text
// (arithmetic_pass.cpp, parenthesis_pass.cpp) and the token rounds (token_rounds.cpp). Each way
// finds the occurrences in its own form of the term and reads the characters around them; what
// those characters must be for an occurrence to be reduced, and the value that takes its place,
// are decided here, once, so that the two ways give the same text for every term. A change to
// one of these rules is made here (a function's value in functions.cpp, the edition's list of
// function words in edition.cpp) and holds for both ways.
//
// The small ones are defined here, as the scans of both ways call them once an occurrence.

#include <optional>
#include <string>
#include <string_view>

#include "abacor/common/text.h"
#include "edition.h"
#include "number.h"
#include "text.h"

namespace abacor::detail {

class EvaluationContext;

// ---- The operator levels of the arithmetic pass ----

// Level 0 to 4: the operator, the operators that block it on either side, and the operator that
// joins the blocking ones once an occurrence of the level has passed the first test (0 where the
// set does not grow), with the set it then is.
struct ArithmeticLevel {
    char op;
    CharSet blocking;
    char grows;
    CharSet grown;
};

// The order of the levels is the operators' precedence: "#" binds tighter than "*" and "/",
// which bind alike, and "+" (a subtraction is a sum with a negative operand) comes last.
// Read by the arithmetic pass (RunLevel and ScanLevel in arithmetic_pass.cpp) and by the token
// rounds (TokenRounds::RunLevel, and kLevelOf, which counts the operators, in token_rounds.cpp).
inline constexpr ArithmeticLevel kArithmeticLevels[] = {
    {'^', CharSet(""), '^', CharSet("^")},
    {'*', CharSet("^#"), '/', CharSet("^#/")},
    {'/', CharSet("^#"), 0, CharSet("^#")},
    {'#', CharSet("^"), 0, CharSet("^")},
    {'+', CharSet("^#*/"), 0, CharSet("^#*/")},
};

// How far an occurrence of a level reaches, in tokens on either side of its operator: its
// operand and the token beyond it decide it (NeighboursAllow), and a value written in its
// place can make the neighbouring occurrences reducible, whose operator is the token beyond.
// The token rounds look again this far around what changed.
inline constexpr std::size_t kLevelReach = 3;

// The neighbour tests of an occurrence of `level`'s operator: whether it is reduced now, as far
// as the character in front of its left operand (`before`) and the one behind its right operand
// (`after`) decide; '\0' stands for a character that is not there, which no set holds. The
// tests run in their order, and the order counts: an occurrence that passes the first grows the
// level's blocking set (`grown`, false when a scan of the level starts), for itself and the rest
// of the scan. A power then waits while its base is the exponent of a power in front of it
// (2^-1^2), and a product while its left operand is a divisor (8/4*2 is 4).
//
// The last two tests, that each operand holds a digit, are each way's own, on its own operands:
// a number token, or an operand text that is not all "E", "-" and ".".
inline bool NeighboursAllow(const ArithmeticLevel& level, bool& grown, const CharSet& delimiters,
                            char before, char after) {
    const auto blocks = [&](char c) { return (grown ? level.grown : level.blocking).Contains(c); };
    if (blocks(after)) return false;
    if (level.grows != 0) grown = true;
    return !blocks(before) && delimiters.Contains(before) && delimiters.Contains(after);
}

// One operation of the arithmetic pass on its operands' values (level 0 to 4: power, product,
// quotient, remainder, sum), its number text into `value` and, where asked for, the value that
// text reads as into `read`. A guarded operation (a negative exponent, 0^0, a divisor of 0) is
// not reduced, or ends its level in the editions that do so.
enum class Outcome { Reduced, NotReduced, LevelEnds };
Outcome ComputeOperation(int level, double l, double r, const Edition& edition, std::string& value,
                         std::optional<double>* read = nullptr);

// ---- Comparisons of the relational pass ----

// The comparisons in the order the pass reduces them: the two-character ones while the term has
// any, else the one-character ones. Read by the pass over the text (relational_pass.cpp) and by
// the token rounds (TokenRounds::Relational and Read in token_rounds.cpp).
inline constexpr std::string_view kTwoCharacterComparisons[] = {">=", "=>", "<=", "=<", "<>"};
inline constexpr std::string_view kOneCharacterComparisons[] = {"=", "<", ">", "|"};

// Whether a text is one of the comparisons.
inline bool IsComparison(std::string_view text) {
    for (const std::string_view op : kTwoCharacterComparisons)
        if (text == op) return true;
    for (const std::string_view op : kOneCharacterComparisons)
        if (text == op) return true;
    return false;
}

// How far a comparison's or a logical operator's neighbourhood reaches beyond its operands, in
// characters: the words of a logical operator ("not" in front of an operand, an "and" with its
// blanks behind it; three words at most) and the two digits of a coded operand. A reduction
// changes nothing further away, so a long term is looked at again only this far (and over the
// operands) around what changed.
inline constexpr std::size_t kRelationalReach = 12;
// A part of a long term that comes this close to an end of the term takes the end in: the pass
// stops at an operator there, so the few characters between would be read apart for nothing.
inline constexpr std::size_t kRelationalEdge = 4;

// Characters that may not stand just before a comparison's left operand, and just after its
// right one: a comparison waits until the arithmetic on both of its sides is done.
inline constexpr CharSet kNotBeforeComparison("-^*/#+)");
inline constexpr CharSet kNotAfterComparison("-^*/#+(");

// Whether the comparison `op` holds between the operands' values.
inline bool Compare(std::string_view op, double a, double b) {
    if (op == ">=" || op == "=>") return a >= b;
    if (op == "<=" || op == "=<") return a <= b;
    if (op == "<>" || op == "|") return a != b;
    if (op == "=") return a == b;
    if (op == "<") return a < b;
    return a > b;
}

// ---- Groups: a "(", a plain operand and a ")" ----

// The function word that the three characters in front of a group's "(" spell, in either
// letter case (preparation writes the "e" of "hex" as the exponent letter "E"); nothing when
// they spell none of the edition's words, which are three lower-case letters each.
inline const FunctionWord* FindFunctionWord(std::string_view word, const Edition& edition) {
    const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    const auto find = [&edition](char first, char second, char third) -> const FunctionWord* {
        for (const FunctionWord& entry : edition.functions)
            if (entry.word.size() == 3 && entry.word[0] == first && entry.word[1] == second &&
                entry.word[2] == third)
                return &entry;
        return nullptr;
    };
    // Most groups stand behind an operator or a digit, and most words as the edition spells
    // them; the case of each letter matters only for the rest.
    if (!letter(word[0])) return nullptr;
    if (const FunctionWord* entry = find(word[0], word[1], word[2])) return entry;
    if (!letter(word[1]) || !letter(word[2])) return nullptr;
    return find(AsciiLower(word[0]), AsciiLower(word[1]), AsciiLower(word[2]));
}

// How far a change reaches the groups in front of it, in tokens: a group is decided by the word
// in front of its "(" and by its own tokens, the "^", the exponent and the token behind it, so a
// change can reach the group of a "(" five tokens in front of it (and, through its word, the one
// right behind it).
inline constexpr std::size_t kGroupReach = 5;

// A function word is the three characters right in front of a group's "(". Only a "(" at
// position 4 or later can have one: in front of that, the enclosing "(" would be one of the
// three. Both ways look for the word this way, in their own form of the term (`text[i]` is the
// character at position i).
inline constexpr std::size_t kFunctionWordLength = 3;
inline constexpr std::size_t kFirstOpenWithWord = 1 + kFunctionWordLength;

inline bool MayHaveFunctionWord(std::size_t open) {
    return open >= kFirstOpenWithWord;
}

template <typename Text>
const FunctionWord* FunctionWordBefore(const Text& text, std::size_t open, const Edition& edition) {
    if (!MayHaveFunctionWord(open)) return nullptr;
    const char word[kFunctionWordLength] = {text[open - 3], text[open - 2], text[open - 1]};
    return FindFunctionWord(std::string_view(word, kFunctionWordLength), edition);
}

// The value of a function word's group into `value`; false when the function declines its
// argument, which leaves the group as it stands. `innerText` is the group's prepared inner
// text, `x` its value (defined in functions.cpp). Where asked for, `read` gets the value the
// text reads as when the function knows it: a number it wrote.
bool ApplyFunction(Function function, std::string_view innerText, double x,
                   EvaluationContext& context, std::string& value,
                   std::optional<double>* read = nullptr);

// The number text of a group without a function word, from its prepared inner text (not empty):
// that text where it is already written as the engine writes numbers, else the value `read()`
// gives, written anew. So (2.50) is 2.5, (1E5) is 100000 and (abc) is 0.
template <typename ReadValue>
void WriteGroupNumber(std::string_view prepared, const ReadValue& read, std::string& value) {
    if (IsPlainNumberText(prepared))
        value.assign(prepared);
    else
        AssignNumberText(value, read());
}

// The power behind a group, "(2)^3", which the arithmetic pass cannot reduce, as the left operand
// of its "^" is empty. `value` is the group's number text and `exponent` the value of the usable
// exponent behind the "^": a number with a delimiter behind it. Where the power is taken,
// `value` becomes it in brackets, "(8)", and the exponent goes with the group; a negative
// exponent or 0^0 leaves the value as it is (false). Unlike the power of the arithmetic pass a
// negative base is raised as it stands: (-2)^2 is 4, and (-8)^0.5 has no value, which ends the
// call with error 5.
bool RaiseGroupValue(std::string& value, double exponent);

// The value that takes a reduced group's place, as it is written into the term (and returned,
// without the blanks around it). With a "^" right behind the group it is put in brackets, so
// that a function's value stays the base of the power: sgn(-5)^2 is (-1)^2, never -1^2. Every
// "E+" is written "E", as in every number the term holds.
inline std::string_view WriteGroupValue(std::string& value, bool powerFollows) {
    if (powerFollows) value.insert(0, 1, '(').push_back(')');
    ReplaceAll(value, "E+", "E");
    return TrimBlanks(value);
}

// Whether the written value of a group without a function word and without a power taken is the
// group again, "(2)" for "(2)^x": a number in front of a power that cannot be taken yet comes
// back as it stood, which reduces nothing, and the group stays where it is.
inline bool IsGroupAgain(std::string_view written, std::string_view inner) {
    return written.size() == inner.size() + 2 && written.substr(1, inner.size()) == inner;
}

}  // namespace abacor::detail
