#pragma once
// What the passes remember of the term's text from round to round, so that a long term is not
// read whole every round: the long runs of operand characters and digits they read (RunMemory),
// and the stretch the parenthesis search found without a "(" (OpenStretch). The rounds own them
// and hand them to the term (term.h), which moves them with the text at every replacement; the
// passes read the text through them.

#include <array>
#include <cstddef>

#include "gap_text.h"
#include "text.h"
#include "tuning.h"

namespace abacor::detail {

// Long runs of the characters of two sets (the operand characters and the digits): an operand
// that grows at one end round by round, thousands of digits long, is not read again whole every
// round.
class RunMemory {
public:
    // The end of the run of `set`'s characters that starts at `from`: the first position from
    // there whose character is not in the set, or the text's size. Most runs are an operand of a
    // few characters, looked at here; a longer one goes on out of line.
    std::size_t End(const GapText& text, std::size_t from, const CharSet& set) {
        const std::size_t size = text.Size();
        for (std::size_t end = from; end < size && end < from + kShortRun; ++end)
            if (!set.Contains(text[end])) return end;
        return from + kShortRun >= size ? size : LongEnd(text, from + kShortRun, set);
    }
    // The start of the run of `set`'s characters that ends at `to`.
    std::size_t Start(const GapText& text, std::size_t to, const CharSet& set) {
        to = std::min(to, text.Size());
        for (std::size_t start = to; start > 0 && start + kShortRun > to; --start)
            if (!set.Contains(text[start - 1])) return start;
        return to <= kShortRun ? 0 : LongStart(text, to - kShortRun, set);
    }

    // The first `c`, which is no character of `set`, in [from, until), until at most the text's
    // size, or npos. A known run of `set`'s characters holds none and is passed over: an operator
    // search over a part widened across an operand the rounds grow does not read it every round.
    std::size_t FindOutside(const GapText& text, char c, std::size_t from, std::size_t until,
                            const CharSet& set) const;

    // [position, oldEnd) of the text gave way to [position, newEnd).
    void Follow(std::size_t position, std::size_t oldEnd, std::size_t newEnd);

private:
    std::size_t LongEnd(const GapText& text, std::size_t from, const CharSet& set);
    std::size_t LongStart(const GapText& text, std::size_t to, const CharSet& set);

    // [start, end) holds only characters of `set`, and with `startExact` the one in front of it
    // (if any) is none of them.
    struct KnownRun {
        const CharSet* set = nullptr;
        std::size_t start = 0;
        std::size_t end = 0;
        bool startExact = false;
    };
    KnownRun* KnownRunOf(const CharSet& set);
    void Remember(const CharSet& set, std::size_t start, std::size_t end, bool startExact);
    std::array<KnownRun, 2> m_runs{};  // the newer one first
};

// The stretch the latest long search for "(" passed over: it holds none. A long stretch without
// a group in front of the part a round changes (the front of a chain that reduces a little each
// round, with the group behind it that the round took away) is then not searched again every
// round.
class OpenStretch {
public:
    // The first "(" in [from, until), until at most the text's size, or npos.
    std::size_t Find(const GapText& text, std::size_t from, std::size_t until);

    // [position, oldEnd) of the text gave way to [position, newEnd), which holds a "(" when
    // `writesOpen` is set.
    void Follow(std::size_t position, std::size_t oldEnd, std::size_t newEnd, bool writesOpen);

    void Clear() { m_stretch = {}; }

private:
    struct Stretch {
        std::size_t start = 0;
        std::size_t end = 0;
    };
    Stretch m_stretch;
};

}  // namespace abacor::detail
