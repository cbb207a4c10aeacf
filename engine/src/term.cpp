#include "term.h"

#include <algorithm>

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

std::size_t ComparisonPairs(std::string_view text) {
    std::size_t pairs = 0;
    for (std::size_t index = 1; index < text.size(); ++index)
        pairs += IsComparisonPair(text[index - 1], text[index]);
    return pairs;
}

}  // namespace

Term::Term(std::string text) : m_text(std::move(text)) {
    for (const char c : m_text) ++m_counts[static_cast<unsigned char>(c)];
    m_from.fill(0);
    m_to.fill(m_text.size());
    if (Count('<') + Count('>') > 0) m_comparisonPairs = ComparisonPairs(m_text);
}

void Term::Replace(std::size_t position, std::size_t length, std::string_view with) {
    const std::string_view old = std::string_view(m_text).substr(position, length);
    if (old == with) return;
    const std::size_t oldEnd = position + length;
    const std::size_t newEnd = position + with.size();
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
    if (pairsMayChange)
        m_comparisonPairs -= ComparisonPairs(
            std::string_view(m_text).substr(around, std::min(oldEnd + 1, m_text.size()) - around));
    // The replaced part joins every watcher's changed part. Its start is the earlier of the two;
    // an end behind the replaced text moves with the text, and one in front of it or inside it
    // gives way to the end of the replacement.
    for (std::size_t watcher = 0; watcher < kWatchers; ++watcher) {
        m_from[watcher] = std::min(m_from[watcher], position);
        m_to[watcher] = m_to[watcher] >= oldEnd ? m_to[watcher] - length + with.size() : newEnd;
    }
    m_text.replace(position, length, with);
    if (pairsMayChange)
        m_comparisonPairs += ComparisonPairs(
            std::string_view(m_text).substr(around, std::min(newEnd + 1, m_text.size()) - around));
    m_changed = true;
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
        const std::size_t stop = std::min(last + 1, m_text.size() > 0 ? m_text.size() - 1 : 0);
        const char* text = m_text.data();
        std::size_t at = from;
        while (at < stop && !(text[at] == first && text[at + 1] == second)) ++at;
        if (at >= stop) return;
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
