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
    // Positions before the replacement stay, those behind it move with it.
    const auto moved = [&](std::size_t at, std::size_t inside) {
        if (at <= position) return at;
        if (at >= oldEnd) return at - length + with.size();
        return inside;
    };
    for (Range& range : m_dirty) {
        if (!range.changed) {
            range = {position, newEnd, true};
        } else {
            range = {std::min(moved(range.from, position), position),
                     std::max(moved(range.to, newEnd), newEnd), true};
        }
    }
    m_text.replace(position, length, with);
    m_changed = true;
}

void Term::ReplaceAllWhereChanged(Watcher watcher, std::string_view find,
                                  std::string_view replacement) {
    const Range dirty = m_dirty[watcher];
    m_dirty[watcher] = {};
    if (!dirty.changed || m_counts[static_cast<unsigned char>(find.front())] == 0) return;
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
