#pragma once
// A text kept with two gaps in its buffer, at the places of recent replacements.
//
// Most rounds of a long term change it in one place or two (the front of a chain and a group far
// behind it), near where the round before changed it. A replacement takes the gap that is nearer
// and moves only the characters between that gap and its place: the rest of the text stays where
// it is, however long it is. A reader takes the characters one at a time, wherever the gaps are,
// or a stretch of them in one piece (View), which moves a gap out of the stretch.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace abacor::detail {

class GapText {
public:
    explicit GapText(std::string text);

    std::size_t Size() const { return m_buffer.size() - GapLength(0) - GapLength(1); }
    char operator[](std::size_t index) const { return m_buffer[BufferIndex(index)]; }
    // The characters [from, to) in one piece, valid until the next View or replacement. A gap
    // inside them moves to the nearer of their ends.
    std::string_view View(std::size_t from, std::size_t to) {
        const std::size_t second = GapAt(1);
        if (from < second && second < to)
            MoveGap(1, second - from <= to - second && from >= GapAt(0) ? from : to);
        const std::size_t first = GapAt(0);
        if (from < first && first < to) MoveGap(0, first - from <= to - first ? from : to);
        return std::string_view(m_buffer).substr(from < to ? BufferIndex(from) : 0, to - from);
    }
    // The whole text in one piece, the gaps moved to its end.
    std::string TakeText() && {
        MoveGap(1, Size());
        MoveGap(0, Size());
        m_buffer.resize(Size());
        return std::move(m_buffer);
    }
    // The first `c` in [from, until), until at most Size(), or npos.
    std::size_t Find(char c, std::size_t from, std::size_t until) const;

    // The pieces of the text between the gaps, in their order: where each starts in the text,
    // where in the buffer (Buffer()), and how long it is. For readers that go over long stretches.
    struct Piece {
        std::size_t at;
        std::size_t buffer;
        std::size_t length;
    };
    std::array<Piece, 3> Pieces() const;
    std::string_view Buffer() const { return m_buffer; }

    // A replacement in two steps: Take brings a gap right behind the `length` characters at
    // `position` and gives them, in one piece; Put writes `with` in their place. Between the two
    // the text is as it was, so that its readers can look at the old text and its neighbours.
    std::string_view Take(std::size_t position, std::size_t length);
    void Put(std::size_t length, std::string_view with);

private:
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

    // The buffer holds the text with gap g at [m_gapStart[g], m_gapEnd[g]), gap 0 in front of
    // gap 1.
    std::string m_buffer;
    std::array<std::size_t, 2> m_gapStart{};
    std::array<std::size_t, 2> m_gapEnd{};
    std::size_t m_lastGap = 0;  // the gap of the latest replacement
};

}  // namespace abacor::detail
