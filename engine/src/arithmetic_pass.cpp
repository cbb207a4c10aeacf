#include <cmath>

#include "context.h"
#include "number.h"
#include "operand.h"
#include "text.h"

namespace abacor::detail {

namespace {

// Level 0 to 4: the operator, the operators that block it on either side, and the operator that
// joins the blocking ones once an occurrence of the level has passed the first test.
struct Level {
    char op;
    CharSet blocking;
    char grows;  // 0 when the level's string does not grow
};

constexpr Level kLevels[] = {
    {'^', CharSet(""), '^'},
    {'*', CharSet("^#"), '/'},
    {'/', CharSet("^#"), 0},
    {'#', CharSet("^"), 0},
    {'+', CharSet("^#*/"), 0},
};

enum class Outcome { Reduced, NotReduced, LevelEnds };

// A prepared operand. Most operands are plain decimal numbers whose preparation changes nothing
// their reading sees (the exponent's "+" aside), so they are read where they stand in the term.
struct OperandText {
    std::string_view view;
    std::string storage;
    bool owned = false;
    bool letterFailed = false;
    bool invalid = false;
    std::string_view text() const { return owned ? std::string_view(storage) : view; }
};

constexpr CharSet kNeedsPreparation("!%&Pp");

OperandText PrepareForArithmetic(std::string_view operand, const Edition& edition) {
    OperandText prepared;
    if (!kNeedsPreparation.ContainsAny(operand)) {
        prepared.view = operand;
        prepared.letterFailed = edition.operandValues && FailsLetterTest(operand);
        return prepared;
    }
    PreparedOperand full = PrepareOperand(operand, true, edition);
    prepared.storage = std::move(full.text);
    prepared.owned = true;
    prepared.letterFailed = full.letterFailed;
    prepared.invalid = full.invalid;
    return prepared;
}

// Computes one occurrence whose operands passed every test. Guarded operations (a negative
// exponent, 0^0, a divisor of 0) leave the occurrence unreduced.
Outcome Compute(int level, std::string_view left, std::string_view right, const Edition& edition,
                std::string& value) {
    const double l = ReadNumber(left);
    const double r = ReadNumber(right);
    switch (level) {
    case 0:
        if (!(r >= 0) || (l == 0 && r == 0))
            return edition.blockedLevelEndsRound ? Outcome::LevelEnds : Outcome::NotReduced;
        if (l < 0 && edition.negativeBaseRule) {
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
        if (r == 0) return edition.blockedLevelEndsRound ? Outcome::LevelEnds : Outcome::NotReduced;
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

}  // namespace

// Reduces the two-operand operators level by level wherever both operands are plain numbers.
void ArithmeticPass(std::string& term, EvaluationContext& context) {
    const Edition& edition = context.edition();
    const CharSet& operand = edition.operandChars;
    const CharSet& delimiter = edition.delimiterChars;
    std::string value;
    for (int level = 0; level < 5; ++level) {
        const Level& rule = kLevels[level];
        bool grown = false;
        const auto blocks = [&](char c) { return rule.blocking.Contains(c) || (grown && c == rule.grows); };
        std::size_t searchFrom = 0;
        for (;;) {
            const std::size_t op = term.find(rule.op, searchFrom);
            if (op == std::string::npos) break;
            const std::size_t length = term.size();

            // The left operand never reaches the first character, the right one never the last.
            std::size_t leftStart = op;
            while (leftStart >= 2 && operand.Contains(term[leftStart - 1])) --leftStart;
            std::size_t rightEnd = op + 1;
            while (rightEnd + 1 < length && operand.Contains(term[rightEnd])) ++rightEnd;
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
                            delimiter.Contains(before) && delimiter.Contains(after) &&
                            !NoDigits(left) && !NoDigits(right);
            }

            // Operands are prepared even when the tests already excluded the occurrence: an
            // operand value can raise a run-time error of its own.
            const OperandText preparedLeft = PrepareForArithmetic(left, edition);
            const OperandText preparedRight = PrepareForArithmetic(right, edition);
            if (preparedLeft.letterFailed || preparedRight.letterFailed || preparedLeft.invalid ||
                preparedRight.invalid)
                reducible = false;

            Outcome outcome = Outcome::NotReduced;
            if (reducible) outcome = Compute(level, preparedLeft.text(), preparedRight.text(), edition, value);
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

}  // namespace abacor::detail
