#include "text_memory.h"

#include <algorithm>
#include <string_view>

namespace abacor::detail {

RunMemory::KnownRun* RunMemory::KnownRunOf(const CharSet& set) {
    for (KnownRun& run : m_runs)
        if (run.set == &set) return &run;
    return nullptr;
}

void RunMemory::Remember(const CharSet& set, std::size_t start, std::size_t end, bool startExact) {
    if (end - start < kLongRun) return;
    KnownRun* known = KnownRunOf(set);
    if (known != nullptr && known->start <= end && start <= known->end) {
        // Two looks at one run.
        known->startExact = start <= known->start ? startExact : known->startExact;
        known->start = std::min(known->start, start);
        known->end = std::max(known->end, end);
        return;
    }
    m_runs[1] = m_runs[0];
    m_runs[0] = {&set, start, end, startExact};
}

std::size_t RunMemory::LongEnd(const GapText& text, std::size_t from, const CharSet& set) {
    const std::size_t first = from;
    if (const KnownRun* known = KnownRunOf(set); known && from < known->end) {
        // Up to the known run, which may have grown at its front since, and over it.
        while (from < known->start && set.Contains(text[from])) ++from;
        if (from < known->start) return from;
        from = known->end;
    }
    std::size_t end = text.Size();
    const std::string_view buffer = text.Buffer();
    for (const GapText::Piece& piece : text.Pieces()) {
        const std::size_t pieceEnd = piece.at + piece.length;
        if (from >= pieceEnd) continue;
        from += RunLength(buffer.substr(piece.buffer + (from - piece.at), pieceEnd - from), set);
        if (from < pieceEnd) {
            end = from;
            break;
        }
    }
    Remember(set, first, end, false);
    return end;
}

std::size_t RunMemory::LongStart(const GapText& text, std::size_t to, const CharSet& set) {
    if (const KnownRun* known = KnownRunOf(set); known && known->startExact && known->start < to) {
        // The run may have grown at its end since.
        std::size_t grown = known->end;
        while (grown < to && set.Contains(text[grown])) ++grown;
        if (grown >= to) {
            Remember(set, known->start, to, true);
            return known->start;
        }
    }
    const std::size_t end = to;
    const std::string_view buffer = text.Buffer();
    const std::array<GapText::Piece, 3> pieces = text.Pieces();
    std::size_t start = 0;
    for (auto piece = pieces.rbegin(); piece != pieces.rend(); ++piece) {
        if (to <= piece->at) continue;
        to -= RunLengthBack(buffer.substr(piece->buffer, to - piece->at), set);
        if (to > piece->at) {
            start = to;
            break;
        }
    }
    Remember(set, start, end, true);
    return start;
}

std::size_t RunMemory::FindOutside(const GapText& text, char c, std::size_t from, std::size_t until,
                                   const CharSet& set) const {
    for (const KnownRun& run : m_runs) {
        if (run.set != &set || run.end <= from || until <= run.start) continue;
        if (from < run.start) {
            const std::size_t found = text.Find(c, from, run.start);
            if (found != std::string_view::npos) return found;
        }
        from = run.end;
        break;
    }
    return text.Find(c, from, until);
}

void RunMemory::Follow(std::size_t position, std::size_t oldEnd, std::size_t newEnd) {
    // The runs move with the text; of one the replacement reaches into, the part in front of it
    // or behind it stays.
    for (KnownRun& run : m_runs) {
        if (run.set == nullptr || position >= run.end) continue;
        if (oldEnd <= run.start) {
            // The character in front of the run may be a new one.
            if (oldEnd == run.start) run.startExact = false;
            run.start = run.start - oldEnd + newEnd;
            run.end = run.end - oldEnd + newEnd;
        } else if (position >= run.start) {
            run.end = position;
        } else {
            run.end = oldEnd >= run.end ? newEnd : run.end - oldEnd + newEnd;
            run.start = newEnd;
            run.startExact = false;
        }
        if (run.end - run.start < kLongRun) run = {};
    }
}

std::size_t OpenStretch::Find(const GapText& text, std::size_t from, std::size_t until) {
    until = std::min(until, text.Size());
    if (from >= until) return std::string_view::npos;
    // The search passes over the stretch it last found without a "(".
    Stretch& known = m_stretch;
    const bool joins = known.start <= from && from <= known.end;
    if (joins) from = std::max(from, known.end);
    const std::size_t found = from >= until ? std::string_view::npos : text.Find('(', from, until);
    // What this search passed over, with the stretch it went on from.
    const Stretch passed{joins ? known.start : from,
                         found != std::string_view::npos ? found
                         : joins                         ? std::max(until, known.end)
                                                         : until};
    if (passed.end - passed.start >= kLongRun) known = passed;
    return found;
}

void OpenStretch::Follow(std::size_t position, std::size_t oldEnd, std::size_t newEnd,
                         bool writesOpen) {
    // The stretch moves with the text, and grows over a replacement that writes no "("; of one
    // the replacement writes a "(" into, the part in front of it or behind it stays.
    Stretch& known = m_stretch;
    if (known.start >= known.end || position > known.end) return;
    const std::size_t shift = newEnd - oldEnd;  // modulo the size: wraps when shrinking
    if (oldEnd < known.start) {
        known.start += shift;
        known.end += shift;
    } else if (!writesOpen) {
        known.start = std::min(known.start, position);
        known.end = std::max(known.end, oldEnd) + shift;
    } else {
        // Of the stretch, the longer of the parts in front of and behind the replacement.
        const std::size_t front = position > known.start ? position - known.start : 0;
        const std::size_t behind = known.end > oldEnd ? known.end - oldEnd : 0;
        if (front >= behind) {
            known.end = known.start + front;
        } else {
            known.start = oldEnd + shift;
            known.end += shift;
        }
    }
    if (known.end - known.start < kLongRun) known = {};
}

}  // namespace abacor::detail
