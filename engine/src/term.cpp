#include "term.h"

#include <algorithm>
#include <cstring>

#include "tuning.h"

namespace abacor::detail {

namespace {

bool IsComparisonPair(char first, char second) {
    switch (first) {
    case '<': return second == '=' || second == '>';
    case '>': return second == '=';
    case '=': return second == '<' || second == '>';
    default: return false;
    }
}

}  // namespace

Term::Term(std::string text) : m_buffer(std::move(text)) {
    for (const char c : m_buffer) ++m_counts[static_cast<unsigned char>(c)];
    m_gapStart.fill(m_buffer.size());
    m_gapEnd.fill(m_buffer.size());
    m_from.fill(0);
    m_to.fill(m_buffer.size());
    if (Count('<') + Count('>') > 0) m_comparisonPairs = PairsIn(0, Size());
}

std::array<Term::Piece, 3> Term::Pieces() const {
    const std::size_t first = GapAt(0);
    const std::size_t second = GapAt(1);
    return {Piece{0, 0, first},
            Piece{first, m_gapEnd[0], second - first},
            Piece{second, m_gapEnd[1], Size() - second}};
}

std::size_t Term::PairsIn(std::size_t from, std::size_t to) const {
    std::size_t pairs = 0;
    to = std::min(to, Size() > 0 ? Size() - 1 : 0);
    for (std::size_t index = from; index < to; ++index)
        pairs += IsComparisonPair((*this)[index], (*this)[index + 1]);
    return pairs;
}

void Term::MoveGap(std::size_t gap, std::size_t position) {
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

std::size_t Term::Find(char c, std::size_t from, std::size_t until) const {
    until = std::min(until, Size());
    if (from >= until) return std::string_view::npos;
    if (c != '(') return FindInPieces(c, from, until);
    // The parenthesis search passes over the stretch it last found without a "(".
    Stretch& known = m_withoutOpen;
    const bool joins = known.start <= from && from <= known.end;
    if (joins) from = std::max(from, known.end);
    const std::size_t found = from >= until ? std::string_view::npos : FindInPieces(c, from, until);
    // What this search passed over, with the stretch it went on from.
    const Stretch passed{joins ? known.start : from,
                         found != std::string_view::npos ? found
                         : joins                         ? std::max(until, known.end)
                                                         : until};
    if (passed.end - passed.start >= kLongRun) known = passed;
    return found;
}

std::size_t Term::FindInPieces(char c, std::size_t from, std::size_t until) const {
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

Term::KnownRun* Term::KnownRunOf(const CharSet& set) const {
    for (KnownRun& run : m_knownRuns)
        if (run.set == &set) return &run;
    return nullptr;
}

void Term::Remember(const CharSet& set, std::size_t start, std::size_t end, bool startExact) const {
    if (end - start < kLongRun) return;
    KnownRun* known = KnownRunOf(set);
    if (known != nullptr && known->start <= end && start <= known->end) {
        // Two looks at one run.
        known->startExact = start <= known->start ? startExact : known->startExact;
        known->start = std::min(known->start, start);
        known->end = std::max(known->end, end);
        return;
    }
    // The newer one first.
    m_knownRuns[1] = m_knownRuns[0];
    m_knownRuns[0] = {&set, start, end, startExact};
}

std::size_t Term::LongRunEnd(std::size_t from, const CharSet& set) const {
    const std::size_t first = from;
    if (const KnownRun* known = KnownRunOf(set); known && from < known->end) {
        // Up to the known run, which may have grown at its front since, and over it.
        while (from < known->start && set.Contains((*this)[from])) ++from;
        if (from < known->start) return from;
        from = known->end;
    }
    std::size_t end = Size();
    const std::string_view buffer(m_buffer);
    for (const Piece& piece : Pieces()) {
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

std::size_t Term::LongRunStart(std::size_t to, const CharSet& set) const {
    if (const KnownRun* known = KnownRunOf(set); known && known->startExact && known->start < to) {
        // The run may have grown at its end since.
        std::size_t grown = known->end;
        while (grown < to && set.Contains((*this)[grown])) ++grown;
        if (grown >= to) {
            Remember(set, known->start, to, true);
            return known->start;
        }
    }
    const std::size_t end = to;
    const std::string_view buffer(m_buffer);
    const std::array<Piece, 3> pieces = Pieces();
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

void Term::Replace(std::size_t position, std::size_t length, std::string_view with) {
    const std::size_t oldEnd = position + length;
    const std::size_t newEnd = position + with.size();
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
    // The old text in one piece, with the gap right behind it.
    MoveGap(gap, oldEnd);
    const std::string_view old =
        std::string_view(m_buffer).substr(m_gapStart[gap] - length, length);
    if (old == with) return;
    // The stretch without a "(" moves with the text, and grows over a replacement that writes
    // none; of one the replacement writes a "(" into, the part in front of it or behind it stays.
    if (Stretch& known = m_withoutOpen; known.start < known.end && position <= known.end) {
        const std::size_t shift = newEnd - oldEnd;  // modulo the size: wraps when shrinking
        if (oldEnd < known.start) {
            known.start += shift;
            known.end += shift;
        } else if (with.find('(') == std::string_view::npos) {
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
    // The runs kept by LongRunStart and LongRunEnd move with the text; of one the replacement
    // reaches into, the part in front of it or behind it stays.
    for (KnownRun& run : m_knownRuns) {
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
    // Every two-character comparison holds a "<" or a ">"; the pairs the replacement touches are
    // counted again only where the text has or gets one.
    const auto angles = [this] {
        return m_counts[static_cast<unsigned char>('<')] |
               m_counts[static_cast<unsigned char>('>')];
    };
    bool pairsMayChange = angles() != 0;
    for (const char c : old) --m_counts[static_cast<unsigned char>(c)];
    for (const char c : with) ++m_counts[static_cast<unsigned char>(c)];
    pairsMayChange = pairsMayChange || angles() != 0;
    const std::size_t around = position > 0 ? position - 1 : 0;
    if (pairsMayChange) m_comparisonPairs -= PairsIn(around, oldEnd);
    // The replaced part joins every watcher's changed part. Its start is the earlier of the two;
    // an end behind the replaced text moves with the text, and one in front of it or inside it
    // gives way to the end of the replacement.
    const auto merge = [&](std::size_t& from, std::size_t& to) {
        from = std::min(from, position);
        to = to >= oldEnd ? to - length + with.size() : newEnd;
    };
    for (std::size_t watcher = 0; watcher < kWatchers; ++watcher) {
        // Most replacements meet a clean watcher or land in or beside its one part.
        std::size_t& from = m_from[watcher];
        std::size_t& to = m_to[watcher];
        if (!m_second[watcher].changed &&
            (from == kClean || (position <= to + kPartsApart && from <= oldEnd + kPartsApart)))
            merge(from, to);
        else
            MergeParts(watcher, position, oldEnd, newEnd);
    }
    if (m_keepUndo) {
        merge(m_roundFrom, m_roundTo);
        m_undo.push_back({position, with.size(), std::string(old)});
    }
    // The old text goes into the gap, and the new text comes out of it.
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
    if (pairsMayChange) m_comparisonPairs += PairsIn(around, newEnd);
    m_changed = true;
}

void Term::MergeParts(std::size_t watcher, std::size_t position, std::size_t oldEnd,
                      std::size_t newEnd) {
    // A position of the text before the replacement, in the text after it.
    const auto start = [&](std::size_t at) {
        return at >= oldEnd ? at - oldEnd + newEnd : std::min(at, position);
    };
    const auto end = [&](std::size_t at) {
        return at >= oldEnd ? at - oldEnd + newEnd : at > position ? newEnd : at;
    };
    std::array<Range, 3> parts{};
    std::size_t count = 0;
    Range added{position, newEnd, true};
    const auto take = [&](Range part) {
        part.from = start(part.from);
        part.to = end(part.to);
        if (part.from <= added.to + kPartsApart && added.from <= part.to + kPartsApart) {
            added.from = std::min(added.from, part.from);
            added.to = std::max(added.to, part.to);
        } else {
            parts[count++] = part;
        }
    };
    if (m_from[watcher] != kClean) take({m_from[watcher], m_to[watcher], true});
    if (m_second[watcher].changed) take(m_second[watcher]);
    parts[count++] = added;
    // In their order (at most three, put in place one by one); the added one reached none of
    // the others, which were apart already.
    for (std::size_t index = 1; index < count; ++index)
        for (std::size_t at = index; at > 0 && parts[at].from < parts[at - 1].from; --at)
            std::swap(parts[at], parts[at - 1]);
    if (count == 3) {
        // Three parts: the two nearest each other become one.
        const std::size_t join = parts[1].from - parts[0].to <= parts[2].from - parts[1].to ? 0 : 1;
        parts[join].to = parts[join + 1].to;
        if (join == 0) parts[1] = parts[2];
        count = 2;
    }
    m_from[watcher] = parts[0].from;
    m_to[watcher] = parts[0].to;
    m_second[watcher] = count == 2 ? parts[1] : Range{};
}

void Term::SetDirtyParts(Watcher watcher, Range first, Range second) {
    if (second.from <= first.to + kPartsApart) {
        SetDirty(watcher, first.from, std::max(first.to, second.to));
        return;
    }
    m_from[watcher] = first.from;
    m_to[watcher] = first.to;
    m_second[watcher] = {second.from, second.to, true};
}

void Term::MarkRound(bool keep) {
    m_keepUndo = keep;
    m_undo.clear();
    m_roundFrom = kClean;
    m_roundTo = 0;
    m_sizeAtMark = Size();
}

bool Term::IsAsAtMark() const {
    if (m_roundFrom == kClean) return true;
    if (Size() != m_sizeAtMark) return false;
    // The part as it is, taken back replacement by replacement to what it was.
    std::string part;
    for (std::size_t index = m_roundFrom; index < m_roundTo; ++index) part += (*this)[index];
    for (auto undo = m_undo.rbegin(); undo != m_undo.rend(); ++undo)
        part.replace(undo->position - m_roundFrom, undo->length, undo->old);
    for (std::size_t index = m_roundFrom; index < m_roundTo; ++index)
        if (part[index - m_roundFrom] != (*this)[index]) return false;
    return true;
}

void Term::ReplacePairs(Watcher watcher, std::string_view pair, std::string_view replacement) {
    const Range dirty = Dirty(watcher);
    MarkClean(watcher);
    const char first = pair[0];
    const char second = pair[1];
    // An occurrence must overlap the changed part or touch its ends: it starts from one before
    // the part up to one behind it.
    std::size_t from = dirty.from > 0 ? dirty.from - 1 : 0;
    std::size_t last = dirty.to + 1;
    for (;;) {
        const std::size_t stop = std::min(last + 1, Size() > 0 ? Size() - 1 : 0);
        std::size_t at = Find(first, from, stop);
        while (at != std::string_view::npos && (*this)[at + 1] != second)
            at = Find(first, at + 1, stop);
        if (at == std::string_view::npos) return;
        Replace(at, 2, replacement);
        MarkClean(watcher);
        // The replacement is changed text itself: an occurrence may touch it from either side,
        // however far in front of the end of the part it lies. An end behind the pair moves with
        // the text; one inside it becomes the end of the replacement.
        last = last >= at + 2 ? last + replacement.size() - 2 : at + replacement.size();
        from = at > 0 ? at - 1 : 0;
    }
}

bool Term::TakeChanged() {
    const bool changed = m_changed;
    m_changed = false;
    return changed;
}

}  // namespace abacor::detail
