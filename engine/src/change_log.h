#pragma once
// What changed in the term, kept for the passes: for each pass (a watcher) the part of the text
// that changed since that pass last looked, and for the round the replacements it made, to tell
// whether they brought the text back. The term (term.h) reports every replacement here.
//
// Why the passes need it. A pass finds occurrences (an operator, a group, a comparison, a pair of
// characters) and reduces those whose neighbourhood allows it. An occurrence it found unreducible
// stays so while its neighbourhood stays as it was, so a pass that looked at the whole term once
// only has to look again where the text changed since.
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
// - kDoubleMinus and kPlusDrop, the removal of "--" and the drop of "(+" (ReplacePairsWhereChanged
//   in term.h). An occurrence must touch the part: it starts from one before it to its end. The
//   search goes on beside each replacement, which can complete a new occurrence with its
//   neighbours, so its own edits are done with and the watcher is clean after it. Skipped
//   without the pair's characters in the term.
// - kRelational, the relational pass. On a long term it passes over the part widened by twice the
//   reach of an occurrence (operand, operator, operand, room for logical words) on either side,
//   and over the whole term when its reductions come near the edge of that. It goes through the
//   term once, so occurrences beside its own reductions saw the text before them: it leaves
//   exactly the span of its reductions changed (SetDirty, SetDirtyParts) for its next look. Two
//   changed parts far apart are passed over one by one. Skipped without a comparison or a
//   logical word's characters, or with nothing changed.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace abacor::detail {

class GapText;

class ChangeLog {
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

    // A new term of `size` characters: changed everywhere for every watcher.
    explicit ChangeLog(std::size_t size);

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
    bool IsClean(Watcher watcher) const { return m_from[watcher] == kClean; }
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

    // The term's report of a replacement: [position, position + old.size()) gave way to
    // `written` characters. `old` is kept where the round keeps what it replaced.
    void Replaced(std::size_t position, std::string_view old, std::size_t written);

    // Whether any replacement changed the text since the last call, which clears the mark.
    bool TakeChanged() {
        const bool changed = m_changed;
        m_changed = false;
        return changed;
    }

    // From here on the replacements keep what they replaced, when `keep` is set, so that
    // IsAsAtMark can tell whether they brought the text back; `size` is the text's size now.
    void MarkRound(bool keep, std::size_t size);
    // Whether the text is what it was at MarkRound(true). Only the part the replacements since
    // touched is compared, with the text it held then, which they kept: the rest is the same in
    // both, and a text of another length differs anyway.
    bool IsAsAtMark(const GapText& text) const;

private:
    // The replacement of [position, oldEnd) by [position, newEnd) joins the watcher's parts.
    void MergeParts(std::size_t watcher, std::size_t position, std::size_t oldEnd,
                    std::size_t newEnd);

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
    bool m_changed = false;
};

// Where a position that a pass kept, `at` in a text of `size` characters, stands now in the text
// of `now` characters, with the changes since in `dirty` (of a watcher the pass cleaned when it
// kept the position): in front of them it stands, behind them it moved with the text, and inside
// them the start of the changes stands for it. npos stays npos.
inline std::size_t MovedPosition(std::size_t at, std::size_t size, const ChangeLog::Range& dirty,
                                 std::size_t now) {
    if (at == std::string::npos || !dirty.changed || at < dirty.from) return at;
    if (at + now >= dirty.to + size) return at + now - size;
    return dirty.from;
}

}  // namespace abacor::detail
