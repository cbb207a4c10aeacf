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

}  // namespace

Term::Term(std::string text, RunMemory& runs, OpenStretch& openStretch)
    : m_text(std::move(text)), m_changes(m_text.Size()), m_runs(runs), m_openStretch(openStretch) {
    for (std::size_t index = 0; index < m_text.Size(); ++index)
        ++m_counts[static_cast<unsigned char>(m_text[index])];
    if (Count('<') + Count('>') > 0) m_comparisonPairs = PairsIn(0, Size());
}

std::size_t Term::PairsIn(std::size_t from, std::size_t to) const {
    std::size_t pairs = 0;
    to = std::min(to, Size() > 0 ? Size() - 1 : 0);
    for (std::size_t index = from; index < to; ++index)
        pairs += IsComparisonPair((*this)[index], (*this)[index + 1]);
    return pairs;
}

void Term::Replace(std::size_t position, std::size_t length, std::string_view with) {
    const std::size_t oldEnd = position + length;
    const std::size_t newEnd = position + with.size();
    const std::string_view old = m_text.Take(position, length);
    if (old == with) return;
    m_openStretch.Follow(position, oldEnd, newEnd, with.find('(') != std::string_view::npos);
    m_runs.Follow(position, oldEnd, newEnd);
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
    m_changes.Replaced(position, old, with.size());
    m_text.Put(length, with);
    if (pairsMayChange) m_comparisonPairs += PairsIn(around, newEnd);
}

void ReplacePairs(Term& term, ChangeLog::Watcher watcher, std::string_view pair,
                  std::string_view replacement) {
    ChangeLog& changes = term.Changes();
    const ChangeLog::Range dirty = changes.Dirty(watcher);
    changes.MarkClean(watcher);
    const char first = pair[0];
    const char second = pair[1];
    // An occurrence must overlap the changed part or touch its ends: it starts from one before
    // the part up to one behind it.
    std::size_t from = dirty.from > 0 ? dirty.from - 1 : 0;
    std::size_t last = dirty.to + 1;
    for (;;) {
        const std::size_t stop = std::min(last + 1, term.Size() > 0 ? term.Size() - 1 : 0);
        // A "(" is looked for as the parenthesis search looks for it, over the stretch known to
        // hold none.
        const auto find = [&](std::size_t start) {
            return first == '(' ? term.FindOpen(start, stop) : term.Find(first, start, stop);
        };
        std::size_t at = find(from);
        while (at != std::string_view::npos && term[at + 1] != second) at = find(at + 1);
        if (at == std::string_view::npos) return;
        term.Replace(at, 2, replacement);
        changes.MarkClean(watcher);
        // The replacement is changed text itself: an occurrence may touch it from either side,
        // however far in front of the end of the part it lies. An end behind the pair moves with
        // the text; one inside it becomes the end of the replacement.
        last = last >= at + 2 ? last + replacement.size() - 2 : at + replacement.size();
        from = at > 0 ? at - 1 : 0;
    }
}

}  // namespace abacor::detail
