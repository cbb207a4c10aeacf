#pragma once
// The term during the rounds: its text, a count of every character in it, and for each pass the
// part of the text that changed since that pass last looked. A pass whose characters are absent
// is skipped, and a pass whose earlier occurrences were all found unreducible looks again only
// where the text changed: occurrences outside that part see the same neighbours as before.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "logical_words.h"

namespace abacor::detail {

class Term {
public:
    // The passes that keep track of what changed since they last ran.
    enum Watcher {
        kLevel0,
        kLevel1,
        kLevel2,
        kLevel3,
        kLevel4,
        kParentheses,
        kDoubleMinus,
        kPlusDrop,
        kRelational,
        kWatchers
    };

    explicit Term(std::string text);

    const std::string& Text() const { return m_text; }
    std::string TakeText() && { return std::move(m_text); }
    std::size_t Size() const { return m_text.size(); }
    char operator[](std::size_t index) const { return m_text[index]; }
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
    void Replace(std::size_t position, std::size_t length, std::string_view with);

    // Whether any replacement changed the text since the last call, which clears the mark.
    bool TakeChanged();

    // The changed part [from, to) for a watcher. A deletion leaves from == to: the characters on
    // either side of that place are new neighbours.
    struct Range {
        std::size_t from = 0;
        std::size_t to = 0;
        bool changed = false;
    };
    Range Dirty(Watcher watcher) const {
        if (m_from[watcher] == kClean) return {};
        return {m_from[watcher], m_to[watcher], true};
    }
    void MarkClean(Watcher watcher) {
        m_from[watcher] = kClean;
        m_to[watcher] = 0;
    }
    // For a pass that knows better than the replacements what it has to look at again.
    void SetDirty(Watcher watcher, Range range) {
        if (!range.changed) return MarkClean(watcher);
        m_from[watcher] = range.from;
        m_to[watcher] = range.to;
    }

    // ReplaceAll of a pair of characters, restricted to where the text changed since the watcher
    // last ran it: everywhere else it left no occurrence, and a replacement can only make one
    // where the text changes. Clears the watcher.
    void ReplaceAllWhereChanged(Watcher watcher, std::string_view pair,
                                std::string_view replacement) {
        if (m_from[watcher] == kClean) return;
        if (pair[0] == pair[1] ? Count(pair[0]) < 2 : Count(pair[0]) == 0 || Count(pair[1]) == 0) {
            MarkClean(watcher);
            return;
        }
        ReplacePairs(watcher, pair, replacement);
    }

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

    void ReplacePairs(Watcher watcher, std::string_view pair, std::string_view replacement);

    std::string m_text;
    std::array<std::uint32_t, 256> m_counts{};
    // The changed part of each watcher; a clean one starts at kClean and ends at 0, which the
    // merging of a replacement into the part turns into just the replaced part.
    static constexpr std::size_t kClean = static_cast<std::size_t>(-1);
    std::array<std::size_t, kWatchers> m_from{};
    std::array<std::size_t, kWatchers> m_to{};
    std::size_t m_comparisonPairs = 0;
    bool m_changed = false;
};

}  // namespace abacor::detail
