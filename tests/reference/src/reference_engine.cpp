// The rounds of the reference algorithm, written as plainly as the rules read: every replace-all
// searches from the start again, every reduction restarts its level at the front, every round
// goes over the whole term and ends the rounds when the term is as it found it.
#include "reference/reference_engine.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <new>
#include <optional>
#include <random>
#include <stdexcept>

#include "abacor/common/text.h"
#include "rules.h"

namespace abacor::reference {

namespace {

// Replaces the first occurrence and searches again from the start, until none is left.
bool ReplaceAll(std::string& text, std::string_view find, std::string_view replacement) {
    bool replaced = false;
    for (std::size_t at = text.find(find); at != std::string::npos; at = text.find(find)) {
        text.replace(at, find.size(), replacement);
        replaced = true;
    }
    return replaced;
}

// True when the text has nothing but "E", "-", "." and blanks: no digit to be a number.
bool NoDigits(std::string_view text) {
    return text.find_first_not_of("E-. ") == std::string_view::npos;
}

// What the passes of one call share.
class Context {
public:
    Context(const Rules& rules, bool basicOnly, std::span<const std::string> variables,
            std::int32_t variableCount)
        : m_rules(rules),
          m_basicOnly(basicOnly),
          m_variables(variables),
          m_variableCount(variableCount) {}

    const Rules& rules() const { return m_rules; }
    bool basicOnly() const { return m_basicOnly; }
    std::int32_t variableCount() const { return m_variableCount; }

    // An entry past the caller's table reads as empty.
    std::string_view Variable(double index) const {
        if (index >= static_cast<double>(m_variables.size())) return {};
        return m_variables[static_cast<std::size_t>(index)];
    }

    // A variable that brings itself back makes the term grow for ever: at most 5000
    // substitutions, and the characters substituted, summed over the substitutions, at most
    // 2^20; past either the call ends with the out-of-stack error. Entries without any of the
    // letters v, a, r (either case) and without control characters cannot bring a reference
    // back and are not counted.
    void CountSubstitution(std::string_view entry) {
        const bool inert = std::none_of(entry.begin(), entry.end(), [](char c) {
            return c == 'v' || c == 'V' || c == 'a' || c == 'A' || c == 'r' || c == 'R' ||
                   static_cast<unsigned char>(c) < 0x20;
        });
        if (inert) return;
        m_substituted += entry.size();
        m_work += m_substituted;
        if (++m_substitutions > 5000 || m_work > (std::uint64_t{1} << 20))
            throw RuntimeError{kErrorOutOfStack};
    }

    // A single-precision value in [0, 1).
    float NextRandom() {
        if (!m_generator)
            m_generator.emplace(static_cast<std::uint32_t>(
                std::chrono::steady_clock::now().time_since_epoch().count()));
        return std::uniform_real_distribution<float>(0.0f, 1.0f)(*m_generator);
    }

private:
    const Rules& m_rules;
    bool m_basicOnly;
    std::span<const std::string> m_variables;
    std::int32_t m_variableCount;
    std::int32_t m_substitutions = 0;
    std::uint64_t m_substituted = 0;
    std::uint64_t m_work = 0;
    std::optional<std::mt19937> m_generator;
};

// The value of a function word applied to its argument, or nothing when the function declines.
std::optional<std::string> ApplyFunction(Function function, std::string_view argument, double x,
                                         Context& context) {
    const Rules& rules = context.rules();
    switch (function) {
    case Function::Log:
        if (x <= 0) return std::nullopt;
        return NumberText(std::log(x));
    case Function::Sqr:
        if (x < 0) return std::nullopt;
        return NumberText(std::sqrt(x));
    case Function::Sin: return NumberText(std::sin(x));
    case Function::Cos: return NumberText(std::cos(x));
    case Function::Tan: return NumberText(std::tan(x));
    case Function::Atn: return NumberText(std::atan(x));
    case Function::Int: return NumberText(std::floor(x));
    case Function::Cnt: return std::to_string(RoundToInt16(x));
    case Function::Abs: return NumberText(std::fabs(x));
    case Function::Sgn: return std::string(x > 0 ? "1" : x < 0 ? "-1" : "0");
    case Function::Fac:
        // Only an integer written as such: fac(5.0) and fac(1E2) decline.
        if (!(x >= 0 && x <= 170) || argument != NumberText(std::trunc(x))) return std::nullopt;
        return FactorialText(static_cast<std::int32_t>(x));
    case Function::Fix: return NumberText(std::trunc(x));
    case Function::Frc: return NumberText(x - (rules.frcFloor ? std::floor(x) : std::trunc(x)));
    case Function::Hex: {
        char text[16];
        std::snprintf(text, sizeof text, "&%X", static_cast<unsigned>(RoundToInt32(x)));
        return std::string(text);
    }
    case Function::Rnd: return NumberText(x * static_cast<double>(context.NextRandom()));
    case Function::Vld:
        if (x == 0) throw ValidityStop{};
        return std::string();
    case Function::Var: {
        const double index = rules.varLenient ? std::floor(x) : std::trunc(x);
        if (!(index >= 0 && index < context.variableCount())) return std::nullopt;
        const std::string_view entry = context.Variable(index);
        if (entry.empty() && !rules.varLenient) return std::nullopt;
        context.CountSubstitution(entry);
        return std::string(entry);
    }
    }
    return std::nullopt;
}

// ---- preparation ----
std::string PlainPrepareTerm(std::string_view trimmed, const Rules& rules) {
    // Only E (exponent) and P (pi) stay upper case; a "+" right after an exponent letter goes.
    std::string term = PreparedLetterCase(trimmed);

    // Blanks go before the signs are rewritten: "2* -3" must read as "2*-3", not as "2*+-3".
    std::erase(term, ' ');

    ReplaceAll(term, ",", ".");
    ReplaceAll(term, ":", "/");
    ReplaceAll(term, "--", "+");

    // Subtraction becomes the sum of a negative operand; the minus belongs to what follows it.
    term = ReplaceEachOnce(std::move(term), "-", "+-");

    // After an operator, an opening parenthesis or an exponent letter the plus is not wanted.
    ReplaceAll(term, "#+-", "#-");
    ReplaceAll(term, "^+-", "^-");
    ReplaceAll(term, "*+-", "*-");
    ReplaceAll(term, "/+-", "/-");
    ReplaceAll(term, "++-", "+-");
    ReplaceAll(term, "(+-", "(-");
    if (rules.relationalInPreparation) {
        ReplaceAll(term, "=+-", "=-");
        ReplaceAll(term, ">+-", ">-");
        ReplaceAll(term, "<+-", "<-");
    }
    ReplaceAll(term, "E+-", "E-");
    if (rules.percentAsDivision) ReplaceAll(term, "%", "/100");

    ReplaceAll(term, "{", "(");
    ReplaceAll(term, "[", "(");
    ReplaceAll(term, "]", ")");
    ReplaceAll(term, "}", ")");
    return term;
}

void PlainEncloseTerm(std::string& term, const Rules& rules) {
    term.insert(term.begin(), '(');
    term.push_back(')');
    if (!rules.balanceParentheses) {
        // Without the round's "(+" drop, a leading minus would stay written as "(+-".
        if (term.starts_with("(+-")) term.erase(1, 1);
        return;
    }
    const auto opening = std::count(term.begin(), term.end(), '(');
    const auto closing = std::count(term.begin(), term.end(), ')');
    if (opening > closing)
        term.append(static_cast<std::size_t>(opening - closing), ')');
    else if (closing > opening)
        term.insert(0, static_cast<std::size_t>(closing - opening), '(');
}

// ---- arithmetic pass ----

// Level 0 to 4: the operator, the operators that block it on either side, and the operator that
// joins the blocking ones once an occurrence of the level has passed the first test.
struct Level {
    char op;
    std::string_view blocking;
    char grows;  // 0 when the level's string does not grow
};

constexpr Level kLevels[] = {
    {'^', std::string_view(""), '^'},
    {'*', std::string_view("^#"), '/'},
    {'/', std::string_view("^#"), 0},
    {'#', std::string_view("^"), 0},
    {'+', std::string_view("^#*/"), 0},
};

enum class Outcome { Reduced, NotReduced, LevelEnds };

// Computes one occurrence whose operands passed every test. Guarded operations (a negative
// exponent, 0^0, a divisor of 0) leave the occurrence unreduced.
Outcome Compute(int level, std::string_view left, std::string_view right, const Rules& rules,
                std::string& value) {
    const double l = ReadNumber(left);
    const double r = ReadNumber(right);
    switch (level) {
    case 0:
        if (!(r >= 0) || (l == 0 && r == 0))
            return rules.blockedLevelEndsRound ? Outcome::LevelEnds : Outcome::NotReduced;
        if (l < 0 && rules.negativeBaseRule) {
            // A negative base always gives a negative result, even or fractional exponent alike.
            value = "-" + WrittenNumber(Checked(std::pow(-l, r)));
        } else {
            const double power = std::pow(l, r);
            if (std::isnan(power)) throw RuntimeError{kErrorInvalidCall};
            value = WrittenNumber(Checked(power));
        }
        return Outcome::Reduced;
    case 1: value = WrittenNumber(Checked(l * r)); return Outcome::Reduced;
    case 2:
        if (r == 0) return rules.blockedLevelEndsRound ? Outcome::LevelEnds : Outcome::NotReduced;
        value = WrittenNumber(Checked(l / r));
        return Outcome::Reduced;
    case 3: {
        const std::int32_t dividend = RoundToInt32(l);
        const std::int32_t divisor = RoundToInt32(r);
        if (divisor == 0) throw RuntimeError{kErrorDivisionByZero};
        // The one quotient that does not fit 32 bits has the remainder 0.
        value = std::to_string(divisor == -1 ? 0 : dividend % divisor);
        return Outcome::Reduced;
    }
    default: value = WrittenNumber(Checked(l + r)); return Outcome::Reduced;
    }
}

// Reduces the two-operand operators level by level wherever both operands are plain numbers.
void PlainArithmeticPass(std::string& term, Context& context) {
    const Rules& rules = context.rules();
    const std::string_view operand = rules.operandChars;
    const std::string_view delimiter = rules.delimiterChars;
    std::string value;
    for (int level = 0; level < 5; ++level) {
        const Level& rule = kLevels[level];
        bool grown = false;
        const auto blocks = [&](char c) {
            return Contains(rule.blocking, c) || (grown && c == rule.grows);
        };
        std::size_t searchFrom = 0;
        for (;;) {
            const std::size_t op = term.find(rule.op, searchFrom);
            if (op == std::string::npos) break;
            const std::size_t length = term.size();

            // The left operand never reaches the first character, the right one never the last.
            std::size_t leftStart = op;
            while (leftStart >= 2 && Contains(operand, term[leftStart - 1])) --leftStart;
            std::size_t rightEnd = op + 1;
            while (rightEnd + 1 < length && Contains(operand, term[rightEnd])) ++rightEnd;
            const std::string_view left(term.data() + leftStart, op - leftStart);
            const std::string_view right(term.data() + op + 1, rightEnd - op - 1);
            const bool hasBefore = leftStart >= 1;
            const bool hasAfter = rightEnd < length;
            const char before = hasBefore ? term[leftStart - 1] : '\0';
            const char after = hasAfter ? term[rightEnd] : '\0';

            // The neighbour tests, in their order; the level string grows once the first passes.
            bool reducible = !(hasAfter && blocks(after));
            if (reducible) {
                if (rule.grows) grown = true;
                reducible = !(hasBefore && blocks(before)) && hasBefore && hasAfter &&
                            Contains(delimiter, before) && Contains(delimiter, after) &&
                            !NoDigits(left) && !NoDigits(right);
            }

            // Operands are prepared even when the tests already excluded the occurrence: an
            // operand value can raise a run-time error of its own.
            const PreparedOperand preparedLeft = PrepareOperand(left, true, rules);
            const PreparedOperand preparedRight = PrepareOperand(right, true, rules);
            if (preparedLeft.letterFailed || preparedRight.letterFailed || preparedLeft.invalid ||
                preparedRight.invalid)
                reducible = false;

            Outcome outcome = Outcome::NotReduced;
            if (reducible)
                outcome = Compute(level, preparedLeft.text, preparedRight.text, rules, value);
            if (outcome == Outcome::LevelEnds) break;
            if (outcome == Outcome::Reduced) {
                term.replace(leftStart, rightEnd - leftStart, value);
                // A reduction restarts the level at the front: an earlier operator may now see
                // new neighbours.
                searchFrom = 0;
            } else {
                searchFrom = op + 1;
            }
        }
    }
}

// ---- parenthesis pass ----

std::optional<Function> FindFunction(std::string_view word, const Rules& rules) {
    const std::string lower = AsciiLower(word);
    for (const FunctionWord& entry : rules.functions)
        if (entry.word == lower) return entry.function;
    return std::nullopt;
}

// The power behind a parenthesis that the arithmetic pass cannot reduce, as its left operand is
// empty: "(2)^3". On success the value is the parenthesised power and `spanEnd` moves to the
// exponent's last character. Unlike the operator pass a negative base is raised as it stands.
void PowerBehindParenthesis(const std::string& term, const Context& context, std::string& value,
                            std::size_t& spanEnd) {
    const Rules& rules = context.rules();
    const std::size_t length = term.size();
    const std::size_t exponentStart = spanEnd + 2;
    std::size_t exponentEnd = exponentStart;
    while (exponentEnd + 1 < length && Contains(rules.operandChars, term[exponentEnd]))
        ++exponentEnd;
    std::string_view exponent(term.data() + exponentStart, exponentEnd - exponentStart);

    const bool usable = exponentEnd < length && Contains(rules.delimiterChars, term[exponentEnd]) &&
                        !NoDigits(exponent) && !FailsLetterTest(exponent);
    if (!usable) return;

    const bool percent = exponent.ends_with('%');
    if (percent) exponent.remove_suffix(1);
    double e = 0;
    if (exponent.starts_with('&')) {
        e = HexValue(exponent.substr(1));
    } else if (exponent.starts_with("-&")) {
        e = -static_cast<double>(HexValue(exponent.substr(2)));
    } else {
        e = ReadNumber(exponent == "P" ? kPiText : exponent);
    }
    if (percent) e /= 100;

    const double v = ReadNumber(value);
    if (!(e >= 0) || (v == 0 && e == 0)) return;
    const double power = std::pow(v, e);
    if (std::isnan(power)) throw RuntimeError{kErrorInvalidCall};
    value = "(" + WrittenNumber(Checked(power)) + ")";
    spanEnd = exponentEnd - 1;
}

// Reduces at most one pair of parentheses that encloses a plain operand, with the function word
// in front of it or a power behind it. Inner pairs are always found before the pairs around them.
void PlainParenthesisPass(std::string& term, Context& context) {
    const Rules& rules = context.rules();
    const std::string_view operand = rules.operandChars;
    std::size_t open = 0;
    for (;;) {
        if (rules.removeDoubleMinus) ReplaceAll(term, "--", "");
        open = term.find('(', open);
        if (open == std::string::npos) return;
        const std::size_t length = term.size();
        std::size_t close = open + 1;
        while (close < length && Contains(operand, term[close])) ++close;
        if (close >= length || term[close] != ')') {
            open = close;
            continue;
        }
        const std::string_view inner(term.data() + open + 1, close - open - 1);

        // The earlier editions convert the inner text only where a function word can stand.
        std::string prepared;
        if (rules.operandValues || open >= 4) {
            PreparedOperand operandText = PrepareOperand(inner, false, rules);
            if (operandText.invalid) {
                open += 1;
                continue;
            }
            prepared = std::move(operandText.text);
        } else {
            prepared = inner;
        }

        std::string value;
        std::size_t spanStart = open;
        std::size_t spanEnd = close;
        const std::optional<Function> function =
            open >= 4 ? FindFunction(std::string_view(term).substr(open - 3, 3), rules)
                      : std::nullopt;
        if (function) {
            std::optional<std::string> result =
                ApplyFunction(*function, prepared, ReadNumber(prepared), context);
            if (!result) {
                open += 1;
                continue;
            }
            value = std::move(*result);
            spanStart = open - 3;
        } else {
            if (rules.rewriteParenthesisAsNumber) {
                if (!prepared.empty()) value = NumberText(ReadNumber(prepared));
            } else {
                value = std::move(prepared);
            }
            if (rules.powerBehindParenthesis && close + 1 < length && term[close + 1] == '^' &&
                !value.empty())
                PowerBehindParenthesis(term, context, value, spanEnd);
        }

        // A value with a power behind it is kept together: sgn(-5)^2 is (-1)^2.
        if (rules.powerBehindParenthesis && spanEnd + 1 < length && term[spanEnd + 1] == '^') {
            value.insert(0, 1, '(');
            value += ')';
        }
        ReplaceAll(value, "E+", "E");
        const std::string_view written = TrimBlanks(value);
        // A group written back exactly as it stands (a number before a power whose exponent is
        // no number yet) is no reduction: the search goes on behind its ")".
        if (term.compare(spanStart, spanEnd - spanStart + 1, written) == 0) {
            open = close + 1;
            continue;
        }
        if (!rules.removeDoubleMinus && written.starts_with('-') && spanStart > 0 &&
            term[spanStart - 1] == '-') {
            // The earlier editions know no "--" removal; a negative value landing behind a minus
            // sign ("3-(-2)" as "3+--2") would read as 0, so the two signs cancel here.
            term.replace(spanStart - 1, spanEnd - spanStart + 2, written.substr(1));
            return;
        }
        term.replace(spanStart, spanEnd - spanStart + 1, written);
        // At most one group a round; the "--" a negative value may leave behind goes at once.
        if (rules.removeDoubleMinus) ReplaceAll(term, "--", "");
        return;
    }
}

// ---- relational pass ----

constexpr std::string_view kGroupA[] = {">=", "=>", "<=", "=<", "<>"};
constexpr std::string_view kGroupB[] = {"=", "<", ">", "|"};

// Characters that may not stand just before a left operand, and just after a right one: a
// comparison waits until the arithmetic on both of its sides is done.
constexpr std::string_view kNotBefore("-^*/#+)");
constexpr std::string_view kNotAfter("-^*/#+(");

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
void Relational(std::string& term, std::string_view op, const Rules& rules) {
    const bool coded = rules.relational == RelationalKind::Coded;
    const std::string_view operand = rules.operandChars;
    std::size_t searchFrom = 0;
    for (;;) {
        const std::size_t at = term.find(op, searchFrom);
        const std::size_t length = term.size();
        if (at == std::string::npos || at < 1 || at + 3 > length) return;
        std::size_t leftStart = at;
        while (leftStart > 0 && Contains(operand, term[leftStart - 1])) --leftStart;
        const std::size_t rightStart = at + op.size();
        std::size_t rightEnd = rightStart;
        while (rightEnd < length && Contains(operand, term[rightEnd])) ++rightEnd;
        const std::string_view left(term.data() + leftStart, at - leftStart);
        const std::string_view right(term.data() + rightStart, rightEnd - rightStart);

        bool reducible = !left.empty() && !right.empty();
        if (coded && reducible) {
            // An operand with a letter is not a number yet: the comparison waits for a function
            // call beside it to be reduced.
            reducible = rightEnd < length &&
                        !(leftStart > 0 && Contains(kNotBefore, term[leftStart - 1])) &&
                        !Contains(kNotAfter, term[rightEnd]) && !FailsLetterTest(left) &&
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

bool IsTruthDigit(char c) {
    return c == '0' || c == '1';
}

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
    {"0and0", "0"},
    {"0and1", "0"},
    {"1and0", "0"},
    {"1and1", "1"},
    {"0or0", "0"},
    {"0or1", "1"},
    {"1or0", "1"},
    {"1or1", "1"},
    {"0xor0", "0"},
    {"0xor1", "1"},
    {"1xor0", "1"},
    {"1xor1", "0"},
    {"0Eqv0", "1"},
    {"0Eqv1", "0"},
    {"1Eqv0", "0"},
    {"1Eqv1", "1"},
    {"not0", "1"},
    {"not1", "0"},
};

constexpr std::pair<std::string_view, char> kWordCodes[] = {
    {"not", '\4'},
    {"and", '\3'},
    {"xor", '\1'},
    {"or", '\2'},
    {"Eqv", '\0'},
};

void PlainRelationalPass(std::string& term, Context& context) {
    const Rules& rules = context.rules();
    if (context.basicOnly() || rules.relational == RelationalKind::None) return;
    const bool coded = rules.relational == RelationalKind::Coded;

    if (coded)
        for (const auto& [word, mark] : kWordCodes)
            ReplaceAll(term, word, std::string_view(&mark, 1));

    // While any two-character operator is present the one-character ones wait.
    bool groupA = false;
    for (const std::string_view op : {"<>", "=<", "<=", "=>", ">="})
        groupA = groupA || term.find(op) != std::string::npos;
    if (groupA)
        for (const std::string_view op : kGroupA) Relational(term, op, rules);
    else
        for (const std::string_view op : kGroupB) Relational(term, op, rules);

    if (!coded) {
        for (const auto& [pattern, result] : kOrderedLogic) ReplaceAll(term, pattern, result);
        return;
    }
    Logical(term, 0, "1001");
    Logical(term, 1, "0110");
    Logical(term, 2, "0111");
    Logical(term, 3, "0001");
    Logical(term, 4, "10");
    for (const auto& [word, mark] : kWordCodes) {
        std::size_t at = 0;
        while ((at = term.find(mark, at)) != std::string::npos) {
            term.replace(at, 1, word);
            at += word.size();
        }
    }
}

std::string PlainReduceInRounds(std::string term, Context& context) {
    const Rules& rules = context.rules();
    std::string previous;
    while (term != previous) {
        if (rules.dropPlusAfterParenthesis) ReplaceAll(term, "(+", "(");
        previous = term;
        PlainArithmeticPass(term, context);
        PlainParenthesisPass(term, context);
        PlainRelationalPass(term, context);
    }
    return term;
}

}  // namespace

std::string Evaluate(std::string_view term, bool answerVersionOnly, bool basicOnly,
                     std::span<const std::string> variables, std::int32_t variableCount,
                     const Edition& edition) {
    const Rules& rules = RulesOf(edition);
    try {
        if (!rules.hasVariables) {
            variables = {};
            variableCount = 0;
        } else if (rules.shortVariableCount) {
            variableCount = std::clamp<std::int32_t>(variableCount, -32768, 32767);
        }
        const std::string_view trimmed = TrimBlanks(term);
        if (std::optional<std::string> answer =
                ConsoleAnswer(trimmed, answerVersionOnly, basicOnly, variableCount, edition))
            return std::move(*answer);
        std::string prepared = PlainPrepareTerm(trimmed, rules);
        if (prepared.empty())
            return rules.emptyTermGivesVersion ? std::string(VersionText(edition)) : std::string();
        PlainEncloseTerm(prepared, rules);
        Context context(rules, basicOnly, variables, variableCount);
        return PlainReduceInRounds(std::move(prepared), context);
    } catch (const RuntimeError& error) {
        if (error.number == kErrorOverflow) return "Overflow";
        return "Error (" + std::to_string(error.number) + ")";
    } catch (const ValidityStop&) {
        return "()";
    } catch (const std::bad_alloc&) {
        return "Error (" + std::to_string(kErrorOutOfMemory) + ")";
    } catch (const std::length_error&) {
        return "Error (" + std::to_string(kErrorOutOfMemory) + ")";
    }
}

}  // namespace abacor::reference
