// The engine's own text primitives that the preparation and the passes are built on; the shared
// ones are tested with the common library.

#include "text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using abacor::detail::NoDigits;
using abacor::detail::ReplaceAll;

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

}  // namespace
