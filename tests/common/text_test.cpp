// The text helpers shared by the engine and the script core.

#include "abacor/common/text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using abacor::AsciiLower;
using abacor::AsciiUpper;
using abacor::HasAsciiLower;
using abacor::ReplaceEachOnce;
using abacor::TrimBlanks;

TEST(TrimBlanks, RemovesTheSpaceCharacterOnlyAtBothEnds) {
    struct Case {
        const char* text;
        const char* expected;
    };
    constexpr Case kCases[] = {
        {"  2 + 3  ", "2 + 3"},  // blanks inside stay
        {"   ", ""},
        {"", ""},
        {"x", "x"},
        {"\t5\n", "\t5\n"},  // other white space stays
        {" \t ", "\t"},
        {" \xc3\xa4 ", "\xc3\xa4"},
    };
    for (const auto& [text, expected] : kCases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(TrimBlanks(text), expected);
    }
}

TEST(AsciiCase, MapsTheAsciiLettersAndLeavesEveryOtherByte) {
    struct Case {
        const char* text;
        const char* lower;
        const char* upper;
    };
    constexpr Case kCases[] = {
        {"Help Sin", "help sin", "HELP SIN"},
        {"azAZ@[`{09", "azaz@[`{09", "AZAZ@[`{09"},  // the neighbours of the letter ranges stay
        {"", "", ""},
        // Non-ASCII letters stay as they are, whatever their case: no byte of them is touched.
        {"\xc3\xa4\xc3\x84x", "\xc3\xa4\xc3\x84x", "\xc3\xa4\xc3\x84X"},
        {"\xff\x80", "\xff\x80", "\xff\x80"},
    };
    for (const auto& [text, lower, upper] : kCases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(AsciiLower(text), lower);
        EXPECT_EQ(AsciiUpper(text), upper);
    }
}

TEST(AsciiCase, SingleCharactersAgreeWithTheTexts) {
    for (int code = 0; code < 256; ++code) {
        const char c = static_cast<char>(code);
        EXPECT_EQ(AsciiLower(std::string_view(&c, 1)), std::string(1, AsciiLower(c))) << code;
        EXPECT_EQ(AsciiUpper(std::string_view(&c, 1)), std::string(1, AsciiUpper(c))) << code;
        EXPECT_EQ(HasAsciiLower(std::string_view(&c, 1)), c >= 'a' && c <= 'z') << code;
    }
}

TEST(HasAsciiLower, FindsALowerCaseLetterAnywhere) {
    struct Case {
        const char* text;
        bool expected;
    };
    constexpr Case kCases[] = {
        {"ABACOR3", false},
        {"", false},
        {"ABACOr", true},
        {"aBACOR", true},
        {"\xc3\xa4", false},  // a lower-case letter, but not an ASCII one
    };
    for (const auto& [text, expected] : kCases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(HasAsciiLower(text), expected);
    }
}

TEST(ReplaceEachOnce, ReplacesEveryOccurrenceOnceWithoutSearchingTheInsertedText) {
    struct Case {
        const char* text;
        const char* find;
        const char* replacement;
        const char* expected;
    };
    constexpr Case kCases[] = {
        {"4-1", "-", "+-", "4+-1"},
        {"-2--3", "-", "+-", "+-2+-+-3"},  // the inserted "-" is not replaced again
        {"123", "-", "+-", "123"},
        {"$ and $", "$", "x", "x and x"},
        {"$", "$", "$$", "$$"},
        {"$$", "$", "", ""},
        {"$10 $1", "$1", "a", "a0 a"},  // a plain text match: "$10" holds "$1"
        {"abc", "", "x", "abc"},        // an empty find changes nothing
        {"aaa", "aa", "b", "ba"},       // left to right, occurrences do not overlap
        {"aaaa", "aa", "a", "aa"},      // what the replacements join up is not found again
        {"", "a", "b", ""},
        {"xax", "a", "\xc3\xa4", "x\xc3\xa4x"},
    };
    for (const auto& [text, find, replacement, expected] : kCases) {
        SCOPED_TRACE(std::string(text) + " / " + find);
        EXPECT_EQ(ReplaceEachOnce(text, find, replacement), expected);
    }
}

}  // namespace
