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

constexpr ChangeLog::Watcher kLevelWatchers[] = {ChangeLog::kLevel0,
                                                 ChangeLog::kLevel1,
                                                 ChangeLog::kLevel2,
                                                 ChangeLog::kLevel3,
                                                 ChangeLog::kLevel4};

// The parts of the term a level looks at, [from, until] in the positions of the text the level
// started with (`until` the last position of an operator to look at, npos for the end of the
// term), in their order and apart from each other.
class LevelParts {
public:
    void Add(std::size_t from, std::size_t until) {
        if (from == std::string::npos) return;
        m_parts[m_count++] = {from, until};
    }
    // Sorted by their start, and those that touch or overlap made one.
    void Merge() {
        // At most four: put in order by insertion.
        for (std::size_t index = 1; index < m_count; ++index)
            for (std::size_t at = index; at > 0 && m_parts[at].from < m_parts[at - 1].from; --at)
                std::swap(m_parts[at], m_parts[at - 1]);
        std::size_t kept = 0;
        for (std::size_t index = 0; index < m_count; ++index) {
            if (kept > 0 && (m_parts[kept - 1].until == std::string::npos ||
                             m_parts[index].from <= m_parts[kept - 1].until + 1)) {
                Part& last = m_parts[kept - 1];
                last.until =
                    last.until == std::string::npos || m_parts[index].until == std::string::npos
                        ? std::string::npos
                        : std::max(last.until, m_parts[index].until);
            } else {
                m_parts[kept++] = m_parts[index];
            }
        }
        m_count = kept;
    }

    struct Part {
        std::size_t from;
        std::size_t until;
    };
    std::size_t Count() const { return m_count; }
    const Part& operator[](std::size_t index) const { return m_parts[index]; }

private:
    std::array<Part, 4> m_parts{};
    std::size_t m_count = 0;
};

// How the scan of a level ended: at an occurrence that ends the level (its position, in the text
// as the scan left it), or npos.
struct ScanEnd {
    std::size_t endedAt = std::string::npos;
};

// The occurrences of one level in the parts the scan takes in, reduced left to right. Kept apart
// from the checks in front of it, which most levels of most rounds do not get past.
[[gnu::noinline]] ScanEnd ScanLevel(Term& term, int level, EvaluationContext& context,
                                    const LevelParts& parts) {
    const Edition& edition = context.edition();
    const CharSet& operand = edition.operandChars;
    const CharSet& delimiter = edition.delimiterChars;
    const ArithmeticLevel& rule = kArithmeticLevels[level];
    const std::size_t startSize = term.Size();
    std::string& value = context.scratch().levelValue;
    std::string leftPrepared;
    std::string rightPrepared;
    bool grown = false;
    ScanEnd end;
    std::size_t searchFrom = 0;
    std::size_t lookUntil = 0;
    bool inPart = false;
    for (std::size_t next = 0;;) {
        // Only as far as the part reaches: an operator far behind it is no business of this
        // part's, and a search to it would cross the whole term every round. An operator is no
        // operand character, so the search passes over a long operand the part was widened
        // across.
        const std::size_t op =
            inPart ? term.FindOutsideRun(rule.op,
                                         searchFrom,
                                         lookUntil == std::string::npos ? lookUntil : lookUntil + 1,
                                         operand)
                   : std::string::npos;
        if (op == std::string::npos) {
            if (next == parts.Count()) break;
            // Every reduction so far lies in front of the next part or inside a part that
            // reaches into it: its start and end moved with the text behind them.
            const LevelParts::Part& part = parts[next++];
            searchFrom = std::max(searchFrom, term.Size() + part.from - startSize);
            if (part.until == std::string::npos)
                lookUntil = std::string::npos;
            else if (!inPart)
                lookUntil = term.Size() + part.until - startSize;
            else if (lookUntil != std::string::npos)
                lookUntil = std::max(lookUntil, term.Size() + part.until - startSize);
            inPart = true;
            continue;
        }
        const std::size_t length = term.Size();
        // The left operand never reaches the first character, the right one never the last.
        std::size_t leftStart = op;
        if (leftStart >= 2) leftStart = std::max<std::size_t>(term.RunStart(leftStart, operand), 1);
        std::size_t rightEnd = op + 1;
        if (rightEnd + 1 < length) rightEnd = std::min(term.RunEnd(rightEnd, operand), length - 1);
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
        if (outcome == Outcome::LevelEnds) {
            end.endedAt = op;
            break;
        }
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
            if (until < term.Size()) until = term.RunEnd(until, operand);
            lookUntil = std::max(lookUntil, until);
        }
    }
    ReleaseIfLarge(value);
    return end;
}

// Runs one level over the parts of the term it has to look at. An occurrence whose
// neighbourhood (its operands and the characters around them) did not change since the level
// last ran was found unreducible then and is again; so each run looks at the changed part,
// widened over the operands on either side, and at two more places:
// - The level string of the power, and of the product where the term has a "/", grows with the
//   first occurrence of the scan that passes the first test: that one is tested with the string
//   as it was, every other one with the grown string. The occurrences in front of it fail the
//   first test, grown string or not, so it is looked for from the changed part, or from where
//   the last run found it.
// - In the earlier editions a guarded power or quotient ends its level: the occurrences behind
//   it were not looked at, and the next run goes on from it.
void RunLevel(Term& term, int level, EvaluationContext& context, ArithmeticMemory& memory) {
    const Edition& edition = context.edition();
    const CharSet& operand = edition.operandChars;
    const ArithmeticLevel& rule = kArithmeticLevels[level];
    const ChangeLog::Watcher watcher = kLevelWatchers[level];
    ArithmeticMemory::Level& kept = memory.levels[static_cast<std::size_t>(level)];

    if (term.Count(rule.op) == 0) {
        term.Changes().MarkClean(watcher);
        kept = {};
        return;
    }
    const ChangeLog::Range dirty = term.Changes().Dirty(watcher);
    const std::array<ChangeLog::Range, 2> changed = term.Changes().DirtyParts(watcher);
    const std::size_t size = term.Size();
    LevelParts parts;
    // Each changed part, widened over the operands on either side.
    std::array<std::size_t, 2> froms{std::string::npos, std::string::npos};
    std::array<std::size_t, 2> untils{std::string::npos, std::string::npos};
    for (std::size_t index = 0; index < changed.size(); ++index) {
        if (!changed[index].changed) continue;
        std::size_t from = changed[index].from > 0 ? changed[index].from - 1 : 0;
        if (from > 0) {
            // Back to the character in front of the run of operand characters that holds `from`.
            const std::size_t run = term.RunStart(from + 1, operand);
            from = run > 0 ? run - 1 : 0;
        }
        std::size_t until = changed[index].to;
        if (until < size) until = term.RunEnd(until, operand);
        froms[index] = from;
        untils[index] = until;
        parts.Add(from, until);
    }
    if (rule.grows != 0 && (level == 0 || term.Count('/') > 0)) {
        // The first occurrence whose right neighbour does not block it with the string as the
        // level starts it.
        const auto passes = [&](std::size_t op) {
            std::size_t rightEnd = op + 1;
            if (rightEnd + 1 < size) rightEnd = std::min(term.RunEnd(rightEnd, operand), size - 1);
            return !rule.blocking.Contains(rightEnd < size ? term[rightEnd] : '\0');
        };
        const auto find = [&](std::size_t at, std::size_t last) {
            const std::size_t end = last == std::string::npos ? last : last + 1;
            for (at = term.FindOutsideRun(rule.op, at, end, operand); at != std::string::npos;
                 at = term.FindOutsideRun(rule.op, at + 1, end, operand))
                if (passes(at)) return at;
            return std::string::npos;
        };
        const std::size_t before = MovedPosition(kept.first, kept.size, dirty, size);
        std::size_t first = std::string::npos;
        for (std::size_t index = 0; index < froms.size() && first == std::string::npos; ++index)
            if (froms[index] != std::string::npos && froms[index] < before)
                first = find(froms[index], untils[index]);
        if (first == std::string::npos)
            first = find(before == std::string::npos ? 0 : before, std::string::npos);
        parts.Add(first, first);
        // None: the search ended with the term, where the next one starts unless the text
        // changes in front of it.
        kept.first = first == std::string::npos ? size : first;
    } else {
        kept.first = std::string::npos;
    }
    if (kept.endedAt != std::string::npos)
        parts.Add(MovedPosition(kept.endedAt, kept.size, dirty, size), std::string::npos);
    term.Changes().MarkClean(watcher);
    ScanEnd end;
    if (parts.Count() > 0) {
        parts.Merge();
        end = ScanLevel(term, level, context, parts);
        // The first occurrence stands where it stood unless the scan's reductions reached in
        // front of it; then it is looked for from the first of them.
        const ChangeLog::Range own = term.Changes().Dirty(watcher);
        if (own.changed && kept.first != std::string::npos && kept.first >= own.from)
            kept.first = own.from;
        // The level looked at its own reductions as it went.
        term.Changes().MarkClean(watcher);
    }
    kept.endedAt = end.endedAt;
    kept.size = term.Size();
}

}  // namespace

// Reduces the two-operand operators level by level wherever both operands are plain numbers.
void ArithmeticPass(Term& term, EvaluationContext& context, ArithmeticMemory& memory) {
    for (int level = 0; level < 5; ++level) RunLevel(term, level, context, memory);
}

}  // namespace abacor::detail
