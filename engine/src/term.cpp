#include "term.h"

#include <algorithm>

namespace abacor::detail {

Term::Term(std::string text) : m_text(std::move(text)) {
    for (const char c : m_text) ++m_counts[static_cast<unsigned char>(c)];
    m_dirty.fill({0, m_text.size(), true});
}

void Term::Replace(std::size_t position, std::size_t length, std::string_view with) {
    const std::string_view old = std::string_view(m_text).substr(position, length);
    if (old == with) return;
    for (const char c : old) --m_counts[static_cast<unsigned char>(c)];
    for (const char c : with) ++m_counts[static_cast<unsigned char>(c)];
    const std::size_t oldEnd = position + length;
    const std::size_t newEnd = position + with.size();
    // Positions before the replacement stay, those behind it move with it, those inside it end
    // up at its edges; the replaced part itself joins every watcher's changed part.
    for (Range& range : m_dirty) {
        if (!range.changed) {
            range = {position, newEnd, true};
            continue;
        }
        if (range.from > position) range.from = range.from >= oldEnd ? range.from - length + with.size() : position;
        if (range.to > position) range.to = range.to >= oldEnd ? range.to - length + with.size() : newEnd;
        range.from = std::min(range.from, position);
        range.to = std::max(range.to, newEnd);
    }
    m_text.replace(position, length, with);
    m_changed = true;
}

void Term::ReplaceAllWhereChanged(Watcher watcher, std::string_view find,
                                  std::string_view replacement) {
    const Range dirty = m_dirty[watcher];
    m_dirty[watcher] = {};
    if (!dirty.changed) return;
    for (const char c : find)
        if (m_counts[static_cast<unsigned char>(c)] < static_cast<std::size_t>(std::count(find.begin(), find.end(), c)))
            return;
    const std::size_t back = find.size() - 1;
    std::size_t from = dirty.from > back ? dirty.from - back : 0;
    // An occurrence must overlap the changed part or touch its ends.
    std::size_t until = dirty.to + back;
    for (;;) {
        const std::size_t end = std::min(m_text.size(), until + find.size());
        if (from >= end) break;
        const std::size_t at = std::string_view(m_text).substr(from, end - from).find(find);
        if (at == std::string_view::npos) break;
        const std::size_t position = from + at;
        Replace(position, find.size(), replacement);
        m_dirty[watcher] = {};
        until = until + replacement.size() - find.size();
        from = position > back ? position - back : 0;
    }
}

bool Term::TakeChanged() {
    const bool changed = m_changed;
    m_changed = false;
    return changed;
}

}  // namespace abacor::detail
