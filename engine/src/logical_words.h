#pragma once
// The logical words of the relational pass, each with the code character it is written as while
// the pass of the coded kind runs, its truth table and a name. Every place that codes, decodes,
// looks for or reduces a logical word reads this one table.

#include <array>
#include <cstddef>
#include <string_view>

#include "text.h"

namespace abacor::detail {

// The codes order the words by binding strength: a higher code binds more strongly, so "not"
// goes first and "Eqv" last. A code character that stands in a term already (brought in by a
// variable, or typed where preparation leaves it: it turns codes 1 and 2 into "E" and "P") reads
// as the word it stands for.
struct LogicalWord {
    // As the prepared term writes it: lower case, but the "E" of "Eqv" stays upper case like
    // every exponent letter.
    std::string_view word;
    char code;
    // The result digit for the operands' truth digits: at 2 * left + right for a word between two
    // operands, at the operand's digit for "not", the one word with a single operand.
    std::string_view truth;
    std::string_view name;

    constexpr bool Unary() const { return truth.size() == 2; }
};

inline constexpr LogicalWord kLogicalWords[] = {
    {"Eqv", '\0', "1001", "equivalence"},
    {"xor", '\1', "0110", "exclusive or"},
    {"or", '\2', "0111", "or"},
    {"and", '\3', "0001", "and"},
    {"not", '\4', "10", "not"},
};

// A word's code is its place in the table.
constexpr bool IsLogicalCode(char c) {
    return static_cast<unsigned char>(c) < std::size(kLogicalWords);
}
constexpr const LogicalWord& LogicalWordOf(char code) {
    return kLogicalWords[static_cast<unsigned char>(code)];
}

// The entry of a word, for the places that name one.
constexpr const LogicalWord& LogicalWordFor(std::string_view word) {
    for (const LogicalWord& entry : kLogicalWords)
        if (entry.word == word) return entry;
    throw "no logical word";  // not a constant expression: a misspelt word does not compile
}

// Every letter of a logical word.
inline constexpr CharSet kLogicalWordLetters = [] {
    CharSet letters;
    for (const LogicalWord& entry : kLogicalWords) letters.Add(entry.word);
    return letters;
}();

namespace logical_words_detail {

// The entry whose word starts with a character, plus one; 0 for none. No two words share their
// first letter, so the first character names the only word that can start there.
constexpr std::array<unsigned char, 256> MakeInitials() {
    std::array<unsigned char, 256> initials{};
    for (std::size_t index = 0; index < std::size(kLogicalWords); ++index) {
        unsigned char& entry = initials[static_cast<unsigned char>(kLogicalWords[index].word[0])];
        if (entry != 0) throw "two logical words start with the same letter";
        entry = static_cast<unsigned char>(index + 1);
    }
    return initials;
}
inline constexpr std::array<unsigned char, 256> kInitials = MakeInitials();

}  // namespace logical_words_detail

// The logical word written out at `index` of the text, or nullptr. Called for most characters
// of a term, so the first character decides before any comparison is made.
inline const LogicalWord* LogicalWordAt(std::string_view text, std::size_t index) {
    const unsigned char entry =
        logical_words_detail::kInitials[static_cast<unsigned char>(text[index])];
    if (entry == 0) return nullptr;
    const LogicalWord& word = kLogicalWords[entry - 1];
    if (text.size() - index < word.word.size()) return nullptr;
    for (std::size_t offset = 1; offset < word.word.size(); ++offset)
        if (text[index + offset] != word.word[offset]) return nullptr;
    return &word;
}

static_assert([] {
    for (std::size_t index = 0; index < std::size(kLogicalWords); ++index) {
        const LogicalWord& entry = kLogicalWords[index];
        if (static_cast<unsigned char>(entry.code) != index) return false;
        if (entry.truth.size() != (entry.Unary() ? 2u : 4u)) return false;
        for (const char digit : entry.truth)
            if (digit != '0' && digit != '1') return false;
    }
    return true;
}());

}  // namespace abacor::detail
