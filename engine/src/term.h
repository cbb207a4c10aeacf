#pragma once
// The term during the rounds over the text: its text (gap_text.h), a count of every character in
// it and of its two-character comparisons, and the one way to change it, Replace, which reports
// every change to the change log (change_log.h) and moves the memories the passes keep of the
// text (text_memory.h) along with it.
//
// The census lets a pass whose characters are not in the term at all skip without looking, and
// lets the rounds end without a pass when the term holds no parenthesis, fewer than two minus
// signs and no character of an operator, a comparison or a logical word.

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "change_log.h"
#include "gap_text.h"
#include "logical_words.h"
#include "text_memory.h"

namespace abacor::detail {

class Term {
public:
    // The memories are the rounds', and must outlive the term; the term keeps them in step with
    // its text.
    Term(std::string text, RunMemory& runs, OpenStretch& openStretch);

    std::size_t Size() const { return m_text.Size(); }
    char operator[](std::size_t index) const { return m_text[index]; }
    // The characters [from, to) in one piece, valid until the next View or Replace.
    std::string_view View(std::size_t from, std::size_t to) { return m_text.View(from, to); }
    std::string TakeText() && { return std::move(m_text).TakeText(); }
    const GapText& Text() const { return m_text; }
    // The first `c` in [from, until), or npos.
    std::size_t Find(char c, std::size_t from, std::size_t until = std::string_view::npos) const {
        return m_text.Find(c, from, std::min(until, Size()));
    }
    // The first `c`, no character of `set`, in [from, until), or npos: the search passes over the
    // long run of `set`'s characters it knows (see RunMemory).
    std::size_t FindOutsideRun(char c, std::size_t from, std::size_t until,
                               const CharSet& set) const {
        return m_runs.FindOutside(m_text, c, from, std::min(until, Size()), set);
    }
    // The first "(" in [from, until), or npos: the parenthesis search, which passes over the
    // stretch it last found without one.
    std::size_t FindOpen(std::size_t from, std::size_t until) {
        return m_openStretch.Find(m_text, from, until);
    }
    // The end of the run of `set`'s characters that starts at `from`, and the start of the one
    // that ends at `to` (see RunMemory).
    std::size_t RunEnd(std::size_t from, const CharSet& set) {
        return m_runs.End(m_text, from, set);
    }
    std::size_t RunStart(std::size_t to, const CharSet& set) {
        return m_runs.Start(m_text, to, set);
    }

    std::size_t Count(char c) const { return m_counts[static_cast<unsigned char>(c)]; }
    // Whether the text holds any character of an operator, a comparison, a logical word or its
    // code: true for some texts that hold none of them, never false for one that does.
    bool MayHoldOperators() const {
        std::uint32_t any = 0;
        for (const char c : kOperatorCharacters) any |= m_counts[static_cast<unsigned char>(c)];
        return any != 0;
    }
    // How many two-character comparisons (">=", "=>", "<=", "=<", "<>") the text holds.
    std::size_t TwoCharacterComparisons() const { return m_comparisonPairs; }

    // Replaces `length` characters at `position`; a replacement by the same text changes nothing.
    // `with` must not lie in the term's own text.
    void Replace(std::size_t position, std::size_t length, std::string_view with);

    ChangeLog& Changes() { return m_changes; }
    const ChangeLog& Changes() const { return m_changes; }

private:
    // The operators and comparisons, the first letter of each logical word and each word's code.
    static constexpr auto kOperatorCharacters = [] {
        constexpr std::string_view kOperators = "^*/#+<=>|";
        std::array<char, kOperators.size() + 2 * std::size(kLogicalWords)> characters{};
        std::size_t count = 0;
        for (const char c : kOperators) characters[count++] = c;
        for (const LogicalWord& entry : kLogicalWords) {
            characters[count++] = entry.word.front();
            characters[count++] = entry.code;
        }
        return characters;
    }();

    // The two-character comparisons whose first character stands in [from, to).
    std::size_t PairsIn(std::size_t from, std::size_t to) const;

    GapText m_text;
    std::array<std::uint32_t, 256> m_counts{};
    std::size_t m_comparisonPairs = 0;
    ChangeLog m_changes;
    RunMemory& m_runs;
    OpenStretch& m_openStretch;
};

// Every occurrence of a pair of characters becomes `replacement`, where the text changed since the
// watcher last did this: everywhere else it left no occurrence, and a replacement can only make
// one where the text changes. Clears the watcher.
void ReplacePairs(Term& term, ChangeLog::Watcher watcher, std::string_view pair,
                  std::string_view replacement);
inline void ReplacePairsWhereChanged(Term& term, ChangeLog::Watcher watcher, std::string_view pair,
                                     std::string_view replacement) {
    ChangeLog& changes = term.Changes();
    if (changes.IsClean(watcher)) return;
    if (pair[0] == pair[1] ? term.Count(pair[0]) < 2
                           : term.Count(pair[0]) == 0 || term.Count(pair[1]) == 0) {
        changes.MarkClean(watcher);
        return;
    }
    ReplacePairs(term, watcher, pair, replacement);
}

}  // namespace abacor::detail
