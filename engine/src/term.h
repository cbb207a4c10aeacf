#pragma once
// The term during the rounds: its text (kept with two gaps at recent replacements, see
// m_buffer), a count of every character in it, the number of its two-character comparisons, and for
// each pass (a watcher) the part of the text that changed since that pass last looked.
//
// Why the passes need it. A pass finds occurrences (an operator, a group, a comparison, a pair of
// characters) and reduces those whose neighbourhood allows it. An occurrence it found unreducible
// stays so while its neighbourhood stays as it was, so a pass that looked at the whole term once
// only has to look again where the text changed since. A pass whose characters are not in the
// term at all (the census says so at once) is skipped without looking.
//
// What the changed part means. Dirty(watcher) is [from, to) in the text as it stands: every
// character written since the watcher was last marked clean lies inside it, and the characters
// just outside (at from - 1 and at to) are the only old ones that may have a new neighbour. A
// deletion leaves from == to. So a reader that cares about neighbours widens the part by one on
// either side, and further to take in whole operands. Every replacement merges into the part of
// every watcher; a new term is changed everywhere for every watcher, so each pass's first look
// takes in the whole term. Replacements far apart stay two parts (DirtyParts), with what lies
// between them unchanged; Dirty gives both as one.
//
// Who reads which watcher, how far it looks, and what it does with its own edits:
// - kLevel0 to kLevel4, the arithmetic pass, one per operator level. A level looks at the
//   operators from one before the part to its end, widened over the operands on both sides (the
//   run of operand characters in front and behind): an operator's outcome depends on its operands
//   and the characters around them. It looks at each of the two parts apart, and at two places
//   it keeps from round to round (ArithmeticMemory): the first occurrence that grows its blocking
//   set (the power, and the product with a "/" in the term), and the guarded occurrence that
//   ended the level last time (the earlier editions' power and quotient). The scan goes on from
//   the operator in front of each value it writes, so its own reductions are looked at as it
//   goes, and the level is clean after it. It is skipped without its operator in the term.
// - kParentheses, the parenthesis pass. Each "(" it passes over gets a window (ParenthesisMemory):
//   the "(" and the end of the text that decided it, which is the function word in front, the
//   run of operand characters behind and the character that ends the run. The windows the changed
//   part reaches go; those in front of it and behind it stay (behind it counted from the end of
//   the text), and the search passes over them. The pass cleans its watcher before it reduces its
//   one group a round, so that group's value is changed text to the next round. Skipped when
//   nothing changed.
// - kDoubleMinus and kPlusDrop, the removal of "--" and the drop of "(+" (ReplaceAllWhereChanged).
//   An occurrence must touch the part: it starts from one before it to its end. The search goes
//   on beside each replacement, which can complete a new occurrence with its neighbours, so its
//   own edits are done with and the watcher is clean after it. Skipped without the pair's
//   characters in the term.
// - kRelational, the relational pass. On a long term it passes over the part widened by twice the
//   reach of an occurrence (operand, operator, operand, room for logical words) on either side,
//   and over the whole term when its reductions come near the edge of that. It goes through the
//   term once, so occurrences beside its own reductions saw the text before them: it leaves
//   exactly the span of its reductions changed (SetDirty, SetDirtyParts) for its next look. Two
//   changed parts far apart are passed over one by one. Skipped without a comparison or a
//   logical word's characters, or with nothing changed.
// The rounds themselves end without a pass when the census shows no parenthesis, fewer than two
// minus signs and no character of an operator, a comparison or a logical word.

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "logical_words.h"
#include "tuning.h"

namespace abacor::detail {

class Term {
public:
    // The passes that keep track of what changed since they last ran.
    enum Watcher {
        kLevel0,
        kLevel1,
        kLevel2,
        kLevel3,
        kLevel4,
        kParentheses,
        kDoubleMinus,
        kPlusDrop,
        kRelational,
        kWatchers
    };

    explicit Term(std::string text);

    // The whole text in one piece; it moves the gaps (see below) to the end, so the passes take
    // the parts they look at with View instead.
    std::string_view Text() { return View(0, Size()); }
    std::string TakeText() && {
        MoveGap(1, Size());
        MoveGap(0, Size());
        m_buffer.resize(Size());
        return std::move(m_buffer);
    }
    std::size_t Size() const { return m_buffer.size() - GapLength(0) - GapLength(1); }
    char operator[](std::size_t index) const { return m_buffer[BufferIndex(index)]; }
    // The characters [from, to) in one piece, valid until the next View or Replace. A gap inside
    // them moves to the nearer of their ends.
    std::string_view View(std::size_t from, std::size_t to) {
        const std::size_t second = GapAt(1);
        if (from < second && second < to)
            MoveGap(1, second - from <= to - second && from >= GapAt(0) ? from : to);
        const std::size_t first = GapAt(0);
        if (from < first && first < to) MoveGap(0, first - from <= to - first ? from : to);
        return std::string_view(m_buffer).substr(from < to ? BufferIndex(from) : 0, to - from);
    }
    // The first `c` in [from, until), or npos.
    std::size_t Find(char c, std::size_t from, std::size_t until = std::string_view::npos) const;
    // The end of the run of `set`'s characters that starts at `from`: the first position from
    // there whose character is not in the set, or Size(). Most runs are an operand of a few
    // characters, looked at here; a longer one goes on out of line.
    std::size_t RunEnd(std::size_t from, const CharSet& set) const {
        const std::size_t size = Size();
        for (std::size_t end = from; end < size && end < from + kShortRun; ++end)
            if (!set.Contains((*this)[end])) return end;
        return from + kShortRun >= size ? size : LongRunEnd(from + kShortRun, set);
    }
    // The start of the run of `set`'s characters that ends at `to`.
    std::size_t RunStart(std::size_t to, const CharSet& set) const {
        to = std::min(to, Size());
        for (std::size_t start = to; start > 0 && start + kShortRun > to; --start)
            if (!set.Contains((*this)[start - 1])) return start;
        return to <= kShortRun ? 0 : LongRunStart(to - kShortRun, set);
    }

    std::size_t Count(char c) const { return m_counts[static_cast<unsigned char>(c)]; }
    // Whether the text holds any character of an operator, a comparison, a logical word or its
    // code: true for some texts that hold none of them, never false for one that does.
    bool MayHoldOperators() const {
        std::uint32_t any = 0;
        for (const char c : kOperatorCharacters) any |= m_counts[static_cast<unsigned char>(c)];
        return any != 0;
    }
    // How many two-character comparisons (">=", "=>", "<=", "=<", "<>") the text holds.
    std::size_t TwoCharacterComparisons() const { return m_comparisonPairs; }

    // Replaces `length` characters at `position`; a replacement by the same text changes nothing.
    // `with` must not lie in the term's own text.
    void Replace(std::size_t position, std::size_t length, std::string_view with);

    // Whether any replacement changed the text since the last call, which clears the mark.
    bool TakeChanged();

    // From here on the replacements keep what they replaced, when `keep` is set, so that
    // IsAsAtMark can tell whether they brought the text back.
    void MarkRound(bool keep);
    // Whether the text is what it was at MarkRound(true). Only the part the replacements since
    // touched is compared, with the text it held then, which they kept: the rest is the same in
    // both, and a text of another length differs anyway.
    bool IsAsAtMark() const;

    // The changed part [from, to) for a watcher. A deletion leaves from == to: the characters on
    // either side of that place are new neighbours.
    struct Range {
        std::size_t from = 0;
        std::size_t to = 0;
        bool changed = false;
    };
    Range Dirty(Watcher watcher) const {
        if (m_from[watcher] == kClean) return {};
        return {m_from[watcher],
                m_second[watcher].changed ? m_second[watcher].to : m_to[watcher],
                true};
    }
    // The changed part as at most two parts apart from each other, in their order: a round that
    // changes a term in two places far apart (the front of a chain and a group far behind it)
    // leaves what lies between them to those passes that look at the parts one by one. The
    // second is unchanged when there is one part.
    std::array<Range, 2> DirtyParts(Watcher watcher) const {
        if (m_from[watcher] == kClean) return {};
        return {Range{m_from[watcher], m_to[watcher], true}, m_second[watcher]};
    }
    void MarkClean(Watcher watcher) {
        m_from[watcher] = kClean;
        m_to[watcher] = 0;
        m_second[watcher] = {};
    }
    // For a pass that knows better than the replacements what it has to look at again: the part
    // [from, to) instead of what changed.
    void SetDirty(Watcher watcher, std::size_t from, std::size_t to) {
        m_from[watcher] = from;
        m_to[watcher] = to;
        m_second[watcher] = {};
    }
    // The same with two parts, the first in front of the second; parts near each other become one.
    void SetDirtyParts(Watcher watcher, Range first, Range second);

    // ReplaceAll of a pair of characters, restricted to where the text changed since the watcher
    // last ran it: everywhere else it left no occurrence, and a replacement can only make one
    // where the text changes. Clears the watcher.
    void ReplaceAllWhereChanged(Watcher watcher, std::string_view pair,
                                std::string_view replacement) {
        if (m_from[watcher] == kClean) return;
        if (pair[0] == pair[1] ? Count(pair[0]) < 2 : Count(pair[0]) == 0 || Count(pair[1]) == 0) {
            MarkClean(watcher);
            return;
        }
        ReplacePairs(watcher, pair, replacement);
    }

private:
    // The operators and comparisons, the first letter of each logical word and each word's code.
    static constexpr auto kOperatorCharacters = [] {
        constexpr std::string_view kOperators = "^*/#+<=>|";
        std::array<char, kOperators.size() + 2 * std::size(kLogicalWords)> characters{};
        std::size_t count = 0;
        for (const char c : kOperators) characters[count++] = c;
        for (const LogicalWord& entry : kLogicalWords) {
            characters[count++] = entry.word.front();
            characters[count++] = entry.code;
        }
        return characters;
    }();

    void ReplacePairs(Watcher watcher, std::string_view pair, std::string_view replacement);
    // The replacement of [position, oldEnd) by [position, newEnd) joins the watcher's parts.
    void MergeParts(std::size_t watcher, std::size_t position, std::size_t oldEnd,
                    std::size_t newEnd);
    std::size_t LongRunEnd(std::size_t from, const CharSet& set) const;
    std::size_t LongRunStart(std::size_t to, const CharSet& set) const;
    // Moves gap 0 or 1 to the text position `position`; gap 0 stays in front of gap 1.
    void MoveGap(std::size_t gap, std::size_t position);
    std::size_t GapLength(std::size_t gap) const { return m_gapEnd[gap] - m_gapStart[gap]; }
    // Where a gap stands in the text.
    std::size_t GapAt(std::size_t gap) const {
        return gap == 0 ? m_gapStart[0] : m_gapStart[1] - GapLength(0);
    }
    std::size_t BufferIndex(std::size_t index) const {
        if (index >= m_gapStart[0]) {
            index += GapLength(0);
            if (index >= m_gapStart[1]) index += GapLength(1);
        }
        return index;
    }
    // The pieces of the text between the gaps: where each starts in the text, where in the
    // buffer, and how long it is.
    struct Piece {
        std::size_t at;
        std::size_t buffer;
        std::size_t length;
    };
    std::array<Piece, 3> Pieces() const;
    // The two-character comparisons whose first character stands in [from, to).
    std::size_t PairsIn(std::size_t from, std::size_t to) const;

    // The text is the buffer with two gaps in it, [m_gapStart[g], m_gapEnd[g]), gap 0 in front of
    // gap 1, each at the place of a recent replacement. Most rounds of a long term change it in
    // one place or two (the front of a chain and a group far behind it), near where the round
    // before changed it, and a replacement takes the gap that is nearer and moves only the
    // characters between that gap and its place: the rest of the text stays where it is,
    // however long it is.
    std::string m_buffer;
    std::array<std::size_t, 2> m_gapStart{};
    std::array<std::size_t, 2> m_gapEnd{};
    std::size_t m_lastGap = 0;  // the gap of the latest replacement
    std::array<std::uint32_t, 256> m_counts{};
    // The changed part of each watcher; a clean one starts at kClean and ends at 0, which the
    // merging of a replacement into the part turns into just the replaced part.
    static constexpr std::size_t kClean = static_cast<std::size_t>(-1);
    std::array<std::size_t, kWatchers> m_from{};
    std::array<std::size_t, kWatchers> m_to{};
    // A second changed part behind the first, far enough from it to be looked at apart.
    std::array<Range, kWatchers> m_second{};
    // The part replaced since MarkRound, and the old text of each replacement in it, in order.
    std::size_t m_roundFrom = kClean;
    std::size_t m_roundTo = 0;
    struct Undo {
        std::size_t position;
        std::size_t length;  // of the text written
        std::string old;
    };
    std::vector<Undo> m_undo;
    bool m_keepUndo = false;
    std::size_t m_sizeAtMark = 0;
    std::size_t m_comparisonPairs = 0;
    // Long runs LongRunStart and LongRunEnd read, of two sets (the operand characters and the
    // digits): [start, end) holds only characters of `set`, and with `startExact` the one in
    // front of it (if any) is none of them. Replacements move them with the text (Replace). An
    // operand that grows at one end round by round, thousands of digits long, is then not read
    // again whole every round.
    struct KnownRun {
        const CharSet* set = nullptr;
        std::size_t start = 0;
        std::size_t end = 0;
        bool startExact = false;
    };
    KnownRun* KnownRunOf(const CharSet& set) const;
    void Remember(const CharSet& set, std::size_t start, std::size_t end, bool startExact) const;
    mutable std::array<KnownRun, 2> m_knownRuns{};
    // The stretch the latest long search for "(" passed over, [start, end): it holds none, and
    // Replace moves it with the text. A long stretch without a group in front of the part a
    // round changes (the front of a chain that reduces a little each round, with the group
    // behind it that the round took away) is then not searched again every round.
    struct Stretch {
        std::size_t start = 0;
        std::size_t end = 0;
    };
    mutable Stretch m_withoutOpen;
    std::size_t FindInPieces(char c, std::size_t from, std::size_t until) const;
    bool m_changed = false;
};

// Where a position that a pass kept, `at` in a text of `size` characters, stands now in the text
// of `now` characters, with the changes since in `dirty` (of a watcher the pass cleaned when it
// kept the position): in front of them it stands, behind them it moved with the text, and inside
// them the start of the changes stands for it. npos stays npos.
inline std::size_t MovedPosition(std::size_t at, std::size_t size, const Term::Range& dirty,
                                 std::size_t now) {
    if (at == std::string::npos || !dirty.changed || at < dirty.from) return at;
    if (at + now >= dirty.to + size) return at + now - size;
    return dirty.from;
}

}  // namespace abacor::detail
