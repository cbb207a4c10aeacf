#include <algorithm>
#include <span>

#include "context.h"
#include "number.h"
#include "operand.h"
#include "text.h"

namespace abacor::detail {

namespace {

constexpr std::string_view kGroupA[] = {">=", "=>", "<=", "=<", "<>"};
constexpr std::string_view kGroupB[] = {"=", "<", ">", "|"};

// Characters that may not stand just before a left operand, and just after a right one: a
// comparison waits until the arithmetic on both of its sides is done.
constexpr CharSet kNotBefore("-^*/#+)");
constexpr CharSet kNotAfter("-^*/#+(");

bool Compare(std::string_view op, double a, double b) {
    if (op == ">=" || op == "=>") return a >= b;
    if (op == "<=" || op == "=<") return a <= b;
    if (op == "<>" || op == "|") return a != b;
    if (op == "=") return a == b;
    if (op == "<") return a < b;
    return a > b;
}

double RelationalOperandValue(std::string_view operand) {
    if (operand.starts_with('&')) return HexValue(operand.substr(1));
    if (operand.starts_with("-&")) return -static_cast<double>(HexValue(operand.substr(2)));
    return ReadNumber(operand);
}

// Reduces, left to right, every occurrence of `op` with a complete operand on either side.
void Relational(std::string& term, std::string_view op, const Edition& edition) {
    const bool coded = edition.relational == RelationalKind::Coded;
    const CharSet& operand = edition.operandChars;
    std::size_t searchFrom = 0;
    for (;;) {
        const std::size_t at = term.find(op, searchFrom);
        const std::size_t length = term.size();
        if (at == std::string::npos || at < 1 || at + 3 > length) return;
        std::size_t leftStart = at;
        while (leftStart > 0 && operand.Contains(term[leftStart - 1])) --leftStart;
        const std::size_t rightStart = at + op.size();
        std::size_t rightEnd = rightStart;
        while (rightEnd < length && operand.Contains(term[rightEnd])) ++rightEnd;
        const std::string_view left(term.data() + leftStart, at - leftStart);
        const std::string_view right(term.data() + rightStart, rightEnd - rightStart);

        bool reducible = !left.empty() && !right.empty();
        if (coded && reducible) {
            // An operand with a letter is not a number yet: the comparison waits for a function
            // call beside it to be reduced.
            reducible = rightEnd < length && !(leftStart > 0 && kNotBefore.Contains(term[leftStart - 1])) &&
                        !kNotAfter.Contains(term[rightEnd]) && !FailsLetterTest(left) &&
                        !FailsLetterTest(right);
        }
        if (!reducible) {
            searchFrom = at + 1;
            continue;
        }
        const double a = coded ? RelationalOperandValue(left) : ReadNumber(left);
        const double b = coded ? RelationalOperandValue(right) : ReadNumber(right);
        term.replace(leftStart, rightEnd - leftStart, Compare(op, a, b) ? "1" : "0");
        searchFrom = leftStart + 1;
    }
}

bool IsTruthDigit(char c) { return c == '0' || c == '1'; }

// Reduces every occurrence of the logical operator `code` whose operands are truth digits and
// whose neighbours bind less strongly; a higher code binds more strongly.
void Logical(std::string& term, int code, std::string_view table) {
    const char mark = static_cast<char>(code);
    const auto codeOf = [](char c) { return static_cast<unsigned char>(c); };
    std::size_t searchFrom = 0;
    for (;;) {
        const std::size_t at = term.find(mark, searchFrom);
        if (at == std::string::npos) return;
        const std::size_t length = term.size();
        if (code == 4) {
            if (at + 2 < length && IsTruthDigit(term[at + 1]) &&
                (term[at + 2] == ')' || codeOf(term[at + 2]) <= 4))
                term.replace(at, 2, 1, table[term[at + 1] - '0']);
        } else if (at >= 2 && at + 2 < length && IsTruthDigit(term[at - 1]) &&
                   IsTruthDigit(term[at + 1]) &&
                   (term[at - 2] == '(' || codeOf(term[at - 2]) < static_cast<unsigned>(code)) &&
                   (term[at + 2] == ')' || codeOf(term[at + 2]) <= static_cast<unsigned>(code))) {
            term.replace(at - 1, 3, 1, table[2 * (term[at - 1] - '0') + (term[at + 1] - '0')]);
        }
        searchFrom = at + 1;
    }
}

// The logical words of the earlier editions: fixed patterns, replaced in this order, so `and`
// binds before `or`, `xor`, `eqv` and `not`, and only the digit next to a word counts.
constexpr std::pair<std::string_view, std::string_view> kOrderedLogic[] = {
    {"0and0", "0"}, {"0and1", "0"}, {"1and0", "0"}, {"1and1", "1"},
    {"0or0", "0"},  {"0or1", "1"},  {"1or0", "1"},  {"1or1", "1"},
    {"0xor0", "0"}, {"0xor1", "1"}, {"1xor0", "1"}, {"1xor1", "0"},
    {"0Eqv0", "1"}, {"0Eqv1", "0"}, {"1Eqv0", "0"}, {"1Eqv1", "1"},
    {"not0", "1"},  {"not1", "0"},
};

constexpr std::pair<std::string_view, char> kWordCodes[] = {
    {"not", '\4'}, {"and", '\3'}, {"xor", '\1'}, {"or", '\2'}, {"Eqv", '\0'},
};

}  // namespace

RelationalWork FindRelationalWork(std::string_view term) {
    RelationalWork work;
    const std::size_t length = term.size();
    for (std::size_t index = 0; index < length; ++index) {
        const std::string_view rest = term.substr(index, 3);
        switch (term[index]) {
        case '<':
        case '=':
        case '>':
        case '|': work.comparisons = true; break;
        // A code character in the term is read as the word it stands for.
        case '\0':
        case '\1':
        case '\2':
        case '\3':
        case '\4': work.words = true; break;
        case 'o': work.words = work.words || rest.starts_with("or"); break;
        case 'n': work.words = work.words || rest == "not"; break;
        case 'a': work.words = work.words || rest == "and"; break;
        case 'E': work.words = work.words || rest == "Eqv"; break;
        default: break;
        }
    }
    return work;
}

void RelationalPass(std::string& term, EvaluationContext& context, RelationalWork work) {
    const Edition& edition = context.edition();
    const bool coded = edition.relational == RelationalKind::Coded;
    const bool comparisons = work.comparisons;
    const bool words = work.words;

    if (coded && words)
        // A code character is part of no word, so one pass per word replaces what ReplaceAll
        // would, without moving the rest of the term once for every word.
        for (const auto& [word, mark] : kWordCodes) ReplaceEachOnce(term, word, std::string_view(&mark, 1));

    if (comparisons) {
        // While any two-character operator is present the one-character ones wait.
        bool groupA = false;
        for (const std::string_view op : {"<>", "=<", "<=", "=>", ">="})
            groupA = groupA || term.find(op) != std::string::npos;
        for (const std::string_view op : groupA ? std::span<const std::string_view>(kGroupA)
                                                : std::span<const std::string_view>(kGroupB))
            Relational(term, op, edition);
    }

    if (!coded) {
        if (words)
            for (const auto& [pattern, result] : kOrderedLogic) ReplaceAll(term, pattern, result);
        return;
    }
    if (!words) return;
    Logical(term, 0, "1001");
    Logical(term, 1, "0110");
    Logical(term, 2, "0111");
    Logical(term, 3, "0001");
    Logical(term, 4, "10");
    for (const auto& [word, mark] : kWordCodes) ReplaceEachOnce(term, std::string_view(&mark, 1), word);
}

}  // namespace abacor::detail
