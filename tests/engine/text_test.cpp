// The engine's own text primitives that the preparation and the passes are built on; the shared
// ones are tested with the common library.

#include "text.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

using abacor::detail::CharSet;
using abacor::detail::CommonPrefix;
using abacor::detail::CommonSuffix;
using abacor::detail::NoDigits;
using abacor::detail::ParenthesisBalance;
using abacor::detail::ReplaceAll;
using abacor::detail::RunLength;
using abacor::detail::RunLengthBack;

struct ReplaceCase {
    const char* text;
    const char* find;
    const char* replacement;
    const char* expected;
};

// The first occurrence is replaced and the search starts again from the front, so a replacement
// can complete a new occurrence with what stands before it.
TEST(ReplaceAll, ReplacesTheFirstOccurrenceAndSearchesAgainFromTheStart) {
    constexpr ReplaceCase kCases[] = {
        {"+++-", "++-", "+-", "+-"},  // a single left-to-right pass would leave "++-"
        {"aaab", "ab", "b", "b"},
        {"((+(+", "(+", "(", "((("},
        {"1--2----3", "--", "+", "1+2++3"},
        {"abc", "x", "y", "abc"},
        {"", "a", "b", ""},
        {"aaa", "a", "", ""},
        {"Eqv eqv", "eqv", "X", "Eqv X"},  // exact, case-sensitive comparison
        {"2*+-3", "*+-", "*-", "2*-3"},
    };
    for (const auto& [text, find, replacement, expected] : kCases) {
        SCOPED_TRACE(text);
        std::string result = text;
        ReplaceAll(result, find, replacement);
        EXPECT_EQ(result, expected);
    }
}

TEST(NoDigits, IsTrueWhenOnlyExponentLettersSignsAndPointsRemain) {
    struct Case {
        const char* text;
        bool expected;
    };
    constexpr Case kCases[] = {
        {"", true},
        {"E", true},
        {"-", true},
        {".", true},
        {"E-.", true},
        {"1", false},
        {"-.5", false},
        {"E5", false},
        {"x", false},
        {"P", false},
    };
    for (const auto& [text, expected] : kCases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(NoDigits(text), expected);
    }
}

// The runs and common ends that go eight characters at a time, against a character-by-character
// count: texts of long digit runs broken by the bytes just outside '0' to '9', high bytes and
// operand letters, at every length around the eight-character steps.
TEST(RunLength, CountsLikeACharacterByCharacterLook) {
    const std::string alphabet = std::string("0123456789/:A%.E") + '\x80' + '\xb9' + '\xff';
    const CharSet sets[] = {CharSet("0123456789"),
                            CharSet("%!&ABCDEFabcdef-0123456789.P"),
                            CharSet("0123456789").Complement(),
                            CharSet("/:")};
    std::mt19937 generator(1216);
    for (int index = 0; index < 4000; ++index) {
        std::string text;
        const std::size_t length = generator() % 40;
        while (text.size() < length) {
            // Mostly digits, so that whole steps of eight happen.
            const bool digit = generator() % 8 != 0;
            text += digit ? static_cast<char>('0' + generator() % 10)
                          : alphabet[generator() % alphabet.size()];
        }
        for (const CharSet& set : sets) {
            std::size_t front = 0;
            while (front < text.size() && set.Contains(text[front])) ++front;
            std::size_t back = 0;
            while (back < text.size() && set.Contains(text[text.size() - 1 - back])) ++back;
            ASSERT_EQ(RunLength(text, set), front) << text;
            ASSERT_EQ(RunLengthBack(text, set), back) << text;
        }
        // The same text with one byte changed, or cut short, or the same.
        std::string other = text;
        if (!other.empty() && generator() % 3 != 0)
            other[generator() % other.size()] = alphabet[generator() % alphabet.size()];
        if (generator() % 4 == 0) other.resize(generator() % (other.size() + 1));
        const std::size_t shorter = std::min(text.size(), other.size());
        std::size_t prefix = 0;
        while (prefix < shorter && text[prefix] == other[prefix]) ++prefix;
        ASSERT_EQ(CommonPrefix(text, other), prefix) << text << " / " << other;
        const std::size_t limit = generator() % (shorter + 2);
        std::size_t suffix = 0;
        while (suffix < std::min(limit, shorter) &&
               text[text.size() - 1 - suffix] == other[other.size() - 1 - suffix])
            ++suffix;
        ASSERT_EQ(CommonSuffix(text, other, limit), suffix) << text << " / " << other;
    }
}

// Bytes one bit away from a parenthesis (its high bit set, a neighbouring code) must not count.
TEST(ParenthesisBalance, CountsLikeACharacterByCharacterLook) {
    const std::string alphabet =
        std::string("(()))(hi8)") + '\xa8' + '\xa9' + '\0' + '\xff' + '\x01';
    std::mt19937 generator(1214);
    for (int index = 0; index < 4000; ++index) {
        std::string text;
        const std::size_t length = generator() % 70;
        while (text.size() < length) text += alphabet[generator() % alphabet.size()];
        std::ptrdiff_t balance = 0;
        for (const char c : text) balance += c == '(' ? 1 : c == ')' ? -1 : 0;
        ASSERT_EQ(ParenthesisBalance(text), balance) << text;
    }
}

}  // namespace
