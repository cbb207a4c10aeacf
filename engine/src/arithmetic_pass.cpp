// The arithmetic pass over the text: in each round the operators "^", "*", "/", "#" and "+",
// level by level, wherever both operands are plain numbers; each reduction writes its value in
// place of the operands and the operator. Its counterpart in the token rounds is
// TokenRounds::RunLevel (token_rounds.cpp); the levels, their neighbour tests and the operation
// itself are the ones both share (reductions.h).

#include <algorithm>
#include <array>
#include <cstdint>

#include "context.h"
#include "number.h"
#include "operand.h"
#include "passes.h"
#include "reductions.h"
#include "term.h"
#include "text.h"

namespace abacor::detail {

namespace {

// A prepared operand. Most operands are plain decimal numbers whose preparation changes nothing
// their reading sees (the exponent's "+" aside), so they are read where they stand in the term;
// the others are read from the storage the caller gave.
struct OperandText {
    std::string_view text;
    bool letterFailed = false;
    bool invalid = false;
};

// One look at each character answers both questions about most operands: whether preparation
// changes anything, and (when it does not) whether a letter fails the letter test. Without "&",
// "P" or "p" the test fails exactly where one of its letters is there.
class OperandClasses {
public:
    static constexpr std::uint8_t kNeedsPreparation = 1;
    static constexpr std::uint8_t kTestedLetter = 2;

    constexpr OperandClasses() {
        for (const char c : std::string_view("!%&Pp"))
            m_classes[static_cast<unsigned char>(c)] |= kNeedsPreparation;
        for (const char c : std::string_view("ABCDFabcdf"))
            m_classes[static_cast<unsigned char>(c)] |= kTestedLetter;
    }
    std::uint8_t Of(std::string_view text) const {
        std::uint8_t classes = 0;
        for (const char c : text) classes |= m_classes[static_cast<unsigned char>(c)];
        return classes;
    }

private:
    std::array<std::uint8_t, 256> m_classes{};
};

constexpr OperandClasses kOperandClasses;

OperandText PrepareForArithmetic(std::string_view operand, const Edition& edition,
                                 std::string& storage) {
    const std::uint8_t classes = kOperandClasses.Of(operand);
    if (!(classes & OperandClasses::kNeedsPreparation))
        return {operand,
                edition.operandValues && (classes & OperandClasses::kTestedLetter) != 0,
                false};
    PreparedOperand full = PrepareOperand(operand, true, edition);
    storage = std::move(full.text);
    return {storage, full.letterFailed, full.invalid};
}

constexpr Term::Watcher kLevelWatchers[] = {
    Term::kLevel0, Term::kLevel1, Term::kLevel2, Term::kLevel3, Term::kLevel4};

// Where a level looks: from `searchFrom` up to the occurrence at `lookUntil` (npos: to the
// end), and once past that a changed part still to look at, [pendingFrom, pendingUntil) in the
// positions of the text the level started with, `startSize` characters long.
struct LevelScan {
    std::size_t searchFrom;
    std::size_t lookUntil;
    bool pending;
    std::size_t pendingFrom;
    std::size_t pendingUntil;
    std::size_t startSize;
};

// The occurrences of one level that the scan takes in, reduced left to right. Kept apart from
// the checks in front of it, which most levels of most rounds do not get past.
[[gnu::noinline]] void ScanLevel(Term& term, int level, EvaluationContext& context,
                                 LevelScan scan) {
    const Edition& edition = context.edition();
    const CharSet& operand = edition.operandChars;
    const CharSet& delimiter = edition.delimiterChars;
    const ArithmeticLevel& rule = kArithmeticLevels[level];
    auto [searchFrom, lookUntil, pending, pendingFrom, pendingUntil, startSize] = scan;
    std::string& value = context.scratch().levelValue;
    std::string leftPrepared;
    std::string rightPrepared;
    bool grown = false;
    for (;;) {
        const std::size_t op = term.Find(rule.op, searchFrom);
        if (lookUntil != std::string::npos && (op == std::string::npos || op > lookUntil) &&
            pending) {
            // Every reduction so far lies in front of the changed part, so it moved as a whole.
            pending = false;
            const std::size_t shifted = term.Size() + pendingFrom - startSize;
            if (shifted > searchFrom) searchFrom = shifted;
            lookUntil = std::max(lookUntil, term.Size() + pendingUntil - startSize);
            continue;
        }
        if (op == std::string::npos || op > lookUntil) break;
        const std::size_t length = term.Size();

        // The left operand never reaches the first character, the right one never the last.
        std::size_t leftStart = op;
        while (leftStart >= 2 && operand.Contains(term[leftStart - 1])) --leftStart;
        std::size_t rightEnd = op + 1;
        while (rightEnd + 1 < length && operand.Contains(term[rightEnd])) ++rightEnd;
        const char before = leftStart >= 1 ? term[leftStart - 1] : '\0';
        const char after = rightEnd < length ? term[rightEnd] : '\0';
        // Both operands and the operator in one piece, until the reduction replaces them.
        const std::string_view occurrence = term.View(leftStart, rightEnd);
        const std::string_view left = occurrence.substr(0, op - leftStart);
        const std::string_view right = occurrence.substr(op + 1 - leftStart);
        bool reducible = NeighboursAllow(rule, grown, delimiter, before, after) &&
                         !NoDigits(left) && !NoDigits(right);

        // Operands are prepared even when the tests already excluded the occurrence: an
        // operand value can raise a run-time error of its own.
        const OperandText preparedLeft = PrepareForArithmetic(left, edition, leftPrepared);
        const OperandText preparedRight = PrepareForArithmetic(right, edition, rightPrepared);
        if (preparedLeft.letterFailed || preparedRight.letterFailed || preparedLeft.invalid ||
            preparedRight.invalid)
            reducible = false;

        Outcome outcome = Outcome::NotReduced;
        if (reducible)
            outcome = ComputeOperation(level,
                                       ReadNumber(preparedLeft.text),
                                       ReadNumber(preparedRight.text),
                                       edition,
                                       value);
        if (outcome == Outcome::LevelEnds) break;
        if (outcome != Outcome::Reduced) {
            searchFrom = op + 1;
            continue;
        }
        term.Replace(leftStart, rightEnd - leftStart, value);
        // Occurrences in front of the reduced one stay unreducible: their operands and neighbours
        // did not change, and the level string only grows. Only the operator right in front of
        // the new value has a new right operand, so the level goes on from there.
        searchFrom = leftStart > 0 ? leftStart - 1 : 0;
        if (lookUntil != std::string::npos) {
            const std::size_t valueEnd = leftStart + value.size();
            lookUntil = lookUntil >= rightEnd ? lookUntil + value.size() - (rightEnd - leftStart)
                                              : valueEnd;
            std::size_t until = valueEnd;
            while (until < term.Size() && operand.Contains(term[until])) ++until;
            lookUntil = std::max(lookUntil, until);
        }
    }
    ReleaseIfLarge(value);
}

// Runs one level. Where the level string cannot grow (levels 2 to 4, and 1 without a "/" in the
// term), an occurrence whose neighbourhood did not change since the level last ran was found
// unreducible then and is again, so only the changed part of the term and the occurrences
// touching it are looked at.
void RunLevel(Term& term, int level, EvaluationContext& context) {
    const Edition& edition = context.edition();
    const CharSet& operand = edition.operandChars;
    const ArithmeticLevel& rule = kArithmeticLevels[level];
    const Term::Watcher watcher = kLevelWatchers[level];

    if (term.Count(rule.op) == 0) {
        term.MarkClean(watcher);
        return;
    }
    // A blocked level that ends the round leaves later occurrences unexamined: look at all. The
    // product's level string grows by "/", which matters only where the term has one.
    const bool partial = !(edition.blockedLevelEndsRound && (level == 2 || level == 0)) &&
                         !(level == 1 && term.Count('/') > 0);
    std::size_t searchFrom = 0;
    std::size_t lookUntil = std::string::npos;  // occurrences behind this one saw no change
    // A changed part still to look at once the scan has passed what lies in front of it, in the
    // positions of the text the level started with.
    bool pending = false;
    std::size_t pendingFrom = 0;
    std::size_t pendingUntil = 0;
    const std::size_t startSize = term.Size();
    if (partial) {
        const Term::Range dirty = term.Dirty(watcher);
        std::size_t from = 0;
        std::size_t until = 0;
        if (dirty.changed) {
            from = dirty.from > 0 ? dirty.from - 1 : 0;
            while (from > 0 && operand.Contains(term[from])) --from;
            until = dirty.to;
            while (until < term.Size() && operand.Contains(term[until])) ++until;
        }
        if (level == 0) {
            // The power's level string grows with the first occurrence looked at, which is the
            // first "^" of the term; it alone is looked at without the grown string, which blocks
            // more and never less, so it is looked at whatever changed.
            const std::size_t first = term.Find('^', 0);
            if (dirty.changed && first >= from) {
                searchFrom = from;
                lookUntil = std::max(until, first);
            } else {
                searchFrom = first;
                lookUntil = first;
                pending = dirty.changed;
                pendingFrom = from;
                pendingUntil = until;
            }
        } else {
            if (!dirty.changed) return;
            searchFrom = from;
            lookUntil = until;
        }
    }

    // Nothing to look at: the level leaves the term as it is.
    const std::size_t firstOp = term.Find(rule.op, searchFrom);
    if (firstOp == std::string::npos || (firstOp > lookUntil && !pending)) {
        term.MarkClean(watcher);
        return;
    }

    ScanLevel(term,
              level,
              context,
              {searchFrom, lookUntil, pending, pendingFrom, pendingUntil, startSize});
    term.MarkClean(watcher);
}

}  // namespace

// Reduces the two-operand operators level by level wherever both operands are plain numbers.
void ArithmeticPass(Term& term, EvaluationContext& context) {
    for (int level = 0; level < 5; ++level) RunLevel(term, level, context);
}

}  // namespace abacor::detail
