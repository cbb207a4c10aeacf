#include "change_log.h"

#include <algorithm>
#include <utility>

#include "gap_text.h"
#include "tuning.h"

namespace abacor::detail {

ChangeLog::ChangeLog(std::size_t size) {
    m_from.fill(0);
    m_to.fill(size);
}

void ChangeLog::Replaced(std::size_t position, std::string_view old, std::size_t written) {
    const std::size_t length = old.size();
    const std::size_t oldEnd = position + length;
    const std::size_t newEnd = position + written;
    // The replaced part joins every watcher's changed part. Its start is the earlier of the two;
    // an end behind the replaced text moves with the text, and one in front of it or inside it
    // gives way to the end of the replacement.
    const auto merge = [&](std::size_t& from, std::size_t& to) {
        from = std::min(from, position);
        to = to >= oldEnd ? to - length + written : newEnd;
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
        m_undo.push_back({position, written, std::string(old)});
    }
    m_changed = true;
}

void ChangeLog::MergeParts(std::size_t watcher, std::size_t position, std::size_t oldEnd,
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

void ChangeLog::SetDirtyParts(Watcher watcher, Range first, Range second) {
    if (second.from <= first.to + kPartsApart) {
        SetDirty(watcher, first.from, std::max(first.to, second.to));
        return;
    }
    m_from[watcher] = first.from;
    m_to[watcher] = first.to;
    m_second[watcher] = {second.from, second.to, true};
}

void ChangeLog::MarkRound(bool keep, std::size_t size) {
    m_keepUndo = keep;
    m_undo.clear();
    m_roundFrom = kClean;
    m_roundTo = 0;
    m_sizeAtMark = size;
}

bool ChangeLog::IsAsAtMark(const GapText& text) const {
    if (m_roundFrom == kClean) return true;
    if (text.Size() != m_sizeAtMark) return false;
    // The part as it is, taken back replacement by replacement to what it was.
    std::string part;
    for (std::size_t index = m_roundFrom; index < m_roundTo; ++index) part += text[index];
    for (auto undo = m_undo.rbegin(); undo != m_undo.rend(); ++undo)
        part.replace(undo->position - m_roundFrom, undo->length, undo->old);
    for (std::size_t index = m_roundFrom; index < m_roundTo; ++index)
        if (part[index - m_roundFrom] != text[index]) return false;
    return true;
}

}  // namespace abacor::detail
