// Entry of a call and the preparation of the term: trimming, the version text for an empty term,
// letter case, alternative signs, minus signs, brackets and the balancing of parentheses.

#include <gtest/gtest.h>

#include <span>

#include "abacor/common/result.h"
#include "abacor/engine.h"
#include "case_table.h"

namespace {

using abacor::Calculate;

using abacor::test::Case;
using abacor::test::ExpectResults;

constexpr const char* kVersion = "Abacor 4 [beta 02]";

TEST(Entry, AnEmptyTermGivesTheVersionText) {
    for (const char* term : {"", "   ", "version", "VERSION", "VeRsIoN", "  version  "}) {
        SCOPED_TRACE(term);
        EXPECT_EQ(Calculate(term, false, false), kVersion);
        EXPECT_EQ(Calculate(term, false, true), kVersion);
    }
}

TEST(Entry, TrimsBlanksOnly) {
    constexpr Case kCases[] = {
        {"  2+3  ", "5"},
        {"\t5", "(\t5)"},  // a tab is no blank: it stays in the term
        {"5\n", "(5\n)"},
    };
    ExpectResults(kCases);
}

// Only E (exponent) and P (pi) stay upper case; every other letter is lower-cased.
TEST(Preparation, LetterCase) {
    constexpr Case kCases[] = {
        {"2e3", "2000"},  // every e is the exponent letter
        {"2E3", "2000"},
        {"1E+5", "100000"},
        {"1e+5", "100000"},  // a plus right after the exponent letter is dropped
        {"p", "3.1415926535"},
        {"Sqr(4)", "2"},
        {"SQR(16)", "4"},
        {"ABC", "0"},  // lower-cased to hexadecimal letters, which a plain parenthesis reads as 0
        {"XYZ", "(xyz)"},
        {"HELLO", "(hEllo)"},
    };
    ExpectResults(kCases);
}

TEST(Preparation, AlternativeSigns) {
    constexpr Case kCases[] = {
        {"1,5*2", "3"},
        {",", "0"},  // becomes ".", which reads as 0
        {"6:3", "2"},
        {"5--3", "8"},
        {"5---3", "2"},        // "--" becomes "+" first, leaving 5+-3
        {"5----3", "(5++3)"},  // two pluses in a row have no operand between them
    };
    ExpectResults(kCases);
}

// A minus sign belongs to the operand that follows it; subtraction is a sum.
TEST(Preparation, MinusSigns) {
    constexpr Case kCases[] = {
        {"4-1", "3"},
        {"3 - 4", "-1"},
        {"10-2-3", "5"},
        {"-5+3", "-2"},
        {"2*-3", "-6"},
        {"6/-3", "-2"},
        {"2#-3", "2"},
        {"(-3)", "-3"},
        {"1E-5", "1E-05"},
        {"1-1E-5", ".99999"},
    };
    ExpectResults(kCases);
}

// Blanks go before the signs are rewritten, so a blank never separates a minus from its operator.
TEST(Preparation, Blanks) {
    constexpr Case kCases[] = {
        {"1 2", "12"},
        {"2 + 3", "5"},
        {"2* -3", "-6"},
        {"1 - -1", "2"},
        {"1E -5", "1E-05"},
        {"s q r ( 1 6 )", "4"},
    };
    ExpectResults(kCases);
}

TEST(Preparation, BracketsAndBalancing) {
    constexpr Case kCases[] = {
        {"[2+3]*{4}", "20"},
        {"[1,5*2]", "3"},
        {"{}", ""},  // an empty pair of parentheses disappears
        {"()", ""},
        {"(2+3", "5"},
        {"2+3)", "5"},
        {"((2", "2"},
        {"2))", "2"},
        {"(2+3)*(4", "20"},  // missing ")" are added at the end
        {"2+3)*4", "20"},    // missing "(" are added at the start
    };
    ExpectResults(kCases);
}

// The callers tell a result without a value by its first character alone: every term that the
// rounds cannot work out comes back whole, in the parentheses that preparation put around it.
TEST(Results, HaveAValueUnlessTheTermComesBack) {
    struct ValueCase {
        const char* term;
        bool hasValue;
    };
    constexpr ValueCase kCases[] = {
        {"2+3", true},
        {"x+1", false},
        {"1/0", false},      // a guarded quotient stays
        {"-(1/0)", false},   // the minus in front of the group stays inside too
        {"sqr(-1)", false},  // a function that cannot be applied stays
        {"vld(0)", false},   // "()"
        {"2^999999", true},  // an error text, read as 0
        {"help", true},      // a console answer
        {"(2", true},        // balanced first
        {"1<2", true},
    };
    for (const auto& [term, hasValue] : kCases) {
        SCOPED_TRACE(term);
        EXPECT_EQ(abacor::HasValue(Calculate(term, false, false)), hasValue);
    }
}

}  // namespace
