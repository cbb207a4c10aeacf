// Operands: hexadecimal prefix, "!" and "%" suffixes, the factorial table, pi and the letter test
// that keeps words out of the arithmetic.

#include "operand.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "abacor/engine.h"
#include "case_table.h"
#include "number.h"

namespace {

using abacor::Calculate;
using abacor::detail::FactorialText;
using abacor::detail::kInvalidMarker;
using abacor::detail::OperandValue;
using abacor::detail::ReadNumber;
using abacor::detail::WrittenNumber;

using abacor::test::Case;
// Suffixes apply in the order written; the result is number text.
TEST(OperandValue, AppliesPrefixAndSuffixes) {
    constexpr Case kCases[] = {
        {"5", "5"},
        {"2.50", "2.50"},  // without prefix or suffix the operand is unchanged
        {"5!", "120"},
        {"0!", "1"},
        {"4.0!", "24"},  // the integer test is numeric, not textual
        {"1E+1!", "3628800"},
        {"3!!", "720"},
        {"3!%", ".06"},  // (3!)%
        {"300%!", "6"},  // (300%)!
        {"50%", ".5"},
        {"1%%", ".0001"},
        {"1%%%", "1E-06"},
        {"1E+20%", "1E+18"},
        {"!", "1"},  // no digits read as 0, and 0! is 1
        {"%", "0"},
        {"&ff", "255"},
        {"-&ff", "-255"},
        {"&ffffffff", "-1"},
        {"&1E", "30"},
        {"&", "0"},
        {"&ff%", "2.55"},
        {"&5!", "120"},
        {"18!", "6.402373705728E15"},  // a factorial comes as the table writes it
        {"170!", "7.25741561530814E306"},
    };
    for (const auto& [operand, expected] : kCases) {
        SCOPED_TRACE(operand);
        EXPECT_EQ(OperandValue(operand), expected);
    }
}

TEST(OperandValue, GivesTheInvalidMarkerForAFactorialThatCannotBeTaken) {
    for (const char* operand : {"3.5!", "-1!", "171!", "3!!!", "&ffffffff!", "2.5!%", "-&1!"}) {
        SCOPED_TRACE(operand);
        EXPECT_EQ(OperandValue(operand), kInvalidMarker);
    }
}

TEST(FactorialText, TellingRows) {
    struct Row {
        std::int32_t n;
        const char* entry;
    };
    constexpr Row kRows[] = {
        {0, "1"},
        {1, "1"},
        {2, "2"},
        {17, "355687428096000"},
        {18, "6.402373705728E15"},
        {23, "2.5852016738885E22"},
        {24, "6.2044840173324E23"},
        {29, "8.84176199373973E30"},
        {69, "1.71122452428143E98"},
        {70, "1.197857166997E100"},
        {99, "9.33262154439446E155"},
        {100, "9.33262154439446E157"},
        {170, "7.25741561530814E306"},
    };
    for (const auto& [n, entry] : kRows) {
        SCOPED_TRACE(n);
        EXPECT_EQ(FactorialText(n), entry);
    }
}

// Each entry is the previous 15-digit text read back and multiplied, not n! rounded exactly.
TEST(FactorialText, EachEntryIsBuiltFromThePreviousText) {
    for (std::int32_t n = 2; n <= 170; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(FactorialText(n), WrittenNumber(ReadNumber(FactorialText(n - 1)) * n));
    }
}

TEST(FactorialText, IsEmptyOutsideTheTable) {
    for (const std::int32_t n : {-1,
                                 171,
                                 1000,
                                 std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max()}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(FactorialText(n), "");
    }
}

TEST(Operands, SuffixesInTerms) {
    constexpr Case kCases[] = {
        {"5!", "120"},
        {"0!", "1"},
        {"1!", "1"},
        {"170!", "7.25741561530814E306"},
        {"4.0!", "24"},
        {"3!%", ".06"},
        {"300%!", "6"},
        {"50%", ".5"},
        {"200%*3", "6"},
        {"!", "1"},
        {"3!+1", "7"},
        {"2*3!", "12"},
        {"171!", "(171!)"},  // an invalid factorial leaves its reduction undone
        {"-1!", "(-1!)"},
        {"2.5!", "(2.5!)"},
        {"(3.5!)", "((3.5!))"},
        {"2*3.5!", "(2*3.5!)"},
        {"3.5!*2", "(3.5!*2)"},
        {"1E400!", "Overflow"},
    };
    for (const auto& [term, expected] : kCases) {
        SCOPED_TRACE(term);
        EXPECT_EQ(Calculate(term, false, false), expected);
    }
}

TEST(Operands, HexadecimalInTerms) {
    constexpr Case kCases[] = {
        {"&ff", "255"},
        {"&FF", "255"},
        {"-&ff", "-255"},
        {"&ffffffff", "-1"},
        {"&7fffffff+1", "2147483648"},
        {"&ff%", "2.55"},
        {"&5!", "120"},
        {"&1E", "30"},
        {"&1e+1", "481"},  // preparation drops a plus after e, also inside a hex operand: &1E1
        {"&2a+1", "43"},
        {"&ff-&f", "240"},
        {"&10*&10", "256"},
        {"2^&a", "1024"},
    };
    for (const auto& [term, expected] : kCases) {
        SCOPED_TRACE(term);
        EXPECT_EQ(Calculate(term, false, false), expected);
    }
}

// A decimal operand holding a hexadecimal letter or a "P" that is not alone is no number to the
// arithmetic; a plain parenthesis still reads its leading number.
TEST(Operands, PiAndTheLetterTest) {
    constexpr Case kCases[] = {
        {"P", "3.1415926535"},
        {"2*P", "6.283185307"},
        {"P+1", "4.1415926535"},
        {"1-(P)", "-2.1415926535"},
        {"1-P", "(1+-P)"},  // "-P" fails the letter test
        {"2P+1", "(2P+1)"},
        {"2P", "2"},
        {"-P", "0"},
        {"2a+1", "(2a+1)"},
        {"1+1and1", "(1+1and1)"},  // the hex letter "a" of the word joins the operand
        {"1.2.3+1", "2.2"},        // trailing operand characters pass and are ignored
        {"1E5+1", "100001"},
        {"1E-5+1", "1.00001"},
    };
    for (const auto& [term, expected] : kCases) {
        SCOPED_TRACE(term);
        EXPECT_EQ(Calculate(term, false, false), expected);
    }
}

}  // namespace
