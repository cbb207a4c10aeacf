#include "gap_text.h"

#include <algorithm>
#include <cstring>

#include "tuning.h"

namespace abacor::detail {

GapText::GapText(std::string text) : m_buffer(std::move(text)) {
    m_gapStart.fill(m_buffer.size());
    m_gapEnd.fill(m_buffer.size());
}

std::array<GapText::Piece, 3> GapText::Pieces() const {
    const std::size_t first = GapAt(0);
    const std::size_t second = GapAt(1);
    return {Piece{0, 0, first},
            Piece{first, m_gapEnd[0], second - first},
            Piece{second, m_gapEnd[1], Size() - second}};
}

void GapText::MoveGap(std::size_t gap, std::size_t position) {
    const std::size_t length = GapLength(gap);
    // Behind gap 0, the text stands behind it in the buffer.
    const std::size_t target = gap == 0 ? position : position + GapLength(0);
    std::size_t& start = m_gapStart[gap];
    if (target < start) {
        std::memmove(&m_buffer[target + length], &m_buffer[target], start - target);
    } else if (target > start) {
        std::memmove(&m_buffer[start], &m_buffer[start + length], target - start);
    }
    start = target;
    m_gapEnd[gap] = target + length;
}

std::size_t GapText::Find(char c, std::size_t from, std::size_t until) const {
    if (from >= until) return std::string_view::npos;
    // The text in front of gap 0, between the gaps and behind gap 1, each where it lies in the
    // buffer; most searches stay in the one they start in.
    const std::size_t first = GapAt(0);
    const std::size_t second = GapAt(1);
    const std::size_t ends[3] = {first, second, until};
    const std::size_t shifts[3] = {0, GapLength(0), GapLength(0) + GapLength(1)};
    std::size_t piece = from < first ? 0 : from < second ? 1 : 2;
    for (;; ++piece) {
        const std::size_t stop = std::min(until, ends[piece]);
        const char* start = m_buffer.data() + from + shifts[piece];
        if (const void* found = std::memchr(start, c, stop - from))
            return from + static_cast<std::size_t>(static_cast<const char*>(found) - start);
        if (stop >= until) return std::string_view::npos;
        from = stop;
    }
}

std::string_view GapText::Take(std::size_t position, std::size_t length) {
    const std::size_t oldEnd = position + length;
    // The gap that takes the replacement: one that can reach the end of the old text without
    // passing the other, the nearer one when both can. Old text that reaches over both has gap 0
    // moved in front of it first.
    const std::size_t first = GapAt(0);
    const std::size_t second = GapAt(1);
    const auto distance = [oldEnd](std::size_t at) {
        return at > oldEnd ? at - oldEnd : oldEnd - at;
    };
    std::size_t gap = 1;
    if (oldEnd <= second && position >= first) {
        gap = distance(first) <= distance(second) ? 0 : 1;
        // The gap that served the replacement before does not jump far to another place: the
        // other one takes it, so that two places changed in turn, round after round, keep a gap
        // each instead of one gap going to and fro between them.
        if (gap == m_lastGap && distance(gap == 0 ? first : second) > kFarReplacement)
            gap = 1 - gap;
    } else if (oldEnd <= second) {
        gap = 0;
    } else if (position < first) {
        MoveGap(0, position);
    }
    m_lastGap = gap;
    MoveGap(gap, oldEnd);
    return std::string_view(m_buffer).substr(m_gapStart[gap] - length, length);
}

void GapText::Put(std::size_t length, std::string_view with) {
    // The old text goes into the gap, and the new text comes out of it.
    const std::size_t gap = m_lastGap;
    std::size_t& start = m_gapStart[gap];
    start -= length;
    if (GapLength(gap) < with.size()) {
        // A bigger gap in the same place.
        const std::size_t grown = std::max(with.size(), Size()) + kLeastGap;
        const std::size_t extra = grown - GapLength(gap);
        m_buffer.insert(m_gapEnd[gap], extra, '\0');
        m_gapEnd[gap] += extra;
        if (gap == 0) {
            m_gapStart[1] += extra;
            m_gapEnd[1] += extra;
        }
    }
    if (!with.empty()) std::memcpy(&m_buffer[start], with.data(), with.size());
    start += with.size();
}

}  // namespace abacor::detail
