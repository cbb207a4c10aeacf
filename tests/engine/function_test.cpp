// Function words: values, declined calls that stay in the term, overflow, the validity guard,
// the random function and the variable reader.

#include <gtest/gtest.h>

#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include "abacor/engine.h"
#include "case_table.h"
#include "reference/reference_engine.h"

namespace {

using abacor::Calculate;
using abacor::Evaluate;

using abacor::test::Case;
using abacor::test::ExpectResults;

TEST(Functions, Values) {
    constexpr Case kCases[] = {
        {"sqr(16)", "4"},
        {"sqr(2)", "1.4142135623731"},
        {"sqr(0)", "0"},
        {"log(10)", "2.30258509299405"},
        {"log(1)", "0"},
        {"sin(0)", "0"},
        {"cos(0)", "1"},
        {"tan(1)", "1.5574077246549"},
        {"atn(1)", ".785398163397448"},
        {"int(-2.5)", "-3"},
        {"int(2.5)", "2"},
        {"int(-.5)", "-1"},
        {"fix(-2.5)", "-2"},
        {"fix(2.7)", "2"},
        {"frc(-2.5)", "-.5"},  // keeps the sign of the argument
        {"frc(2.75)", ".75"},
        {"cnt(2.5)", "2"},  // a half goes to the even neighbour
        {"cnt(3.5)", "4"},
        {"cnt(-2.5)", "-2"},
        {"cnt(32767.4)", "32767"},
        {"cnt(-32768)", "-32768"},
        {"abs(-7)", "7"},
        {"sgn(-7)", "-1"},
        {"sgn(0)", "0"},
        {"sgn(.001)", "1"},
        {"fac(5)", "120"},
        {"fac(0)", "1"},
        {"fac(170)", "7.25741561530814E306"},
        {"fac(3!)", "720"},  // the prepared inner text counts, here "6"
        {"rnd(0)", "0"},
        {"LOG(10)", "2.30258509299405"},  // the word is matched in lower case
        {"Log(10)", "2.30258509299405"},
        {"2sqr(16)", "24"},  // the digit in front of the word is joined to the value
        {"2log(1)", "20"},
        {"sqr(abs(-16))", "4"},  // inside out, one call per round
        {"sqr(9)+sqr(16)", "7"},
        {"log(P)", "1.14472988582082"},  // pi is 3.1415926535
    };
    ExpectResults(kCases);
}

// A hex value stays a hexadecimal operand; only a term that cannot be reduced shows its text.
TEST(Functions, Hex) {
    constexpr Case kCases[] = {
        {"hex(255)", "255"},
        {"hex(-1)", "-1"},
        {"hex(255)+x", "(&FF+x)"},
        {"hex(-1)+x", "(&FFFFFFFF+x)"},
        {"hex(0)+x", "(&0+x)"},
        {"hex(2.5)+x", "(&2+x)"},  // rounded, a half to the even neighbour
        {"hex(3.5)+x", "(&4+x)"},
        {"hex(-2147483648)+x", "(&80000000+x)"},
        {"hex(255)+1", "256"},
        {"hex(255)=255", "1"},
    };
    ExpectResults(kCases);
}

TEST(Functions, DeclinedCallsStayInTheTerm) {
    constexpr Case kCases[] = {
        {"sqr(-1)", "(sqr(-1))"},
        {"sqr(-4)", "(sqr(-4))"},
        {"log(0)", "(log(0))"},
        {"log(-1)", "(log(-1))"},
        {"fac(171)", "(fac(171))"},
        {"fac(-1)", "(fac(-1))"},
        {"fac(2.5)", "(fac(2.5))"},
        {"fac(5.0)", "(fac(5.0))"},  // the argument must be written as the integer it is
        {"fac(1E2)", "(fac(1E2))"},
        {"fac(05)", "(fac(05))"},
        {"log(-1)+1", "(log(-1)+1)"},
        {"sqrt(4)", "(sqrt4)"},  // no function word: a plain parenthesis
        {"xyz(4)", "(xyz4)"},
        {"abc(4)", "0"},         // "abc4" is all operand characters and reads as 0
        {"var(0)", "(var(0))"},  // Calculate has no variables
    };
    ExpectResults(kCases);
}

TEST(Functions, OverflowEndsTheCall) {
    constexpr Case kCases[] = {
        {"cnt(40000)", "Overflow"},
        {"cnt(32768)", "Overflow"},
        {"cnt(32767.5)", "Overflow"},  // rounds to 32768
        {"cnt(-32769)", "Overflow"},
        {"hex(2147483648)", "Overflow"},
        {"hex(-2147483649)", "Overflow"},
        {"hex(4294967296)+x", "Overflow"},
    };
    ExpectResults(kCases);
}

// vld guards the term behind it: a non-zero argument disappears, 0 ends the call with "()".
TEST(Functions, ValidityGuard) {
    constexpr Case kCases[] = {
        {"vld(1)", ""},
        {"vld(0)", "()"},
        {"vld(1)5", "5"},
        {"vld(-.5)5", "5"},
        {"vld(2>1)3+4", "7"},
        {"vld(1>2)3+4", "()"},
        {"vld(0)+1", "()"},
        {"3+vld(0)", "()"},
    };
    ExpectResults(kCases);
}

TEST(Functions, RandomStaysInRangeAndVaries) {
    std::set<std::string> seen;
    for (int call = 0; call < 200; ++call) {
        const std::string result = Calculate("rnd(10)", false, false);
        std::size_t used = 0;
        const double value = std::stod(result, &used);
        ASSERT_EQ(used, result.size()) << result;
        EXPECT_GE(value, 0.0) << result;
        EXPECT_LT(value, 10.0) << result;
        seen.insert(result);
    }
    EXPECT_GT(seen.size(), 1u);

    for (int call = 0; call < 50; ++call) {
        const std::string result = Calculate("rnd(-10)", false, false);
        const double value = std::stod(result);
        EXPECT_GT(value, -10.0) << result;
        EXPECT_LE(value, 0.0) << result;
    }
}

class Variables : public ::testing::Test {
protected:
    Variables() : m_table(31) {
        m_table[0] = "7";
        m_table[2] = "42";
        m_table[3] = "1+2";
        m_table[4] = " 1E+5 ";
    }

    std::string Run(const char* term, bool basicOnly = false) const {
        return Evaluate(term, false, basicOnly, m_table, 31);
    }

    std::vector<std::string> m_table;
};

TEST_F(Variables, ReadTheEntryOfTheTruncatedIndex) {
    constexpr Case kCases[] = {
        {"var(2)", "42"},
        {"var(2.9)", "42"},
        {"var(-.5)", "7"},  // truncated towards zero
        {"var(1+1)", "42"},
        {"var(2)+var(0)", "49"},
        {"var(3)*2", "5"},       // the entry's text goes into the term: 1+2*2
        {"var(4)", "100000"},    // and is trimmed
        {"var(", "7"},           // the missing ")" is added; an empty index reads as 0
        {"var(1)", "(var(1))"},  // an empty entry declines
        {"var(31)", "(var(31))"},
        {"var(-1)", "(var(-1))"},
    };
    for (const auto& [term, expected] : kCases) {
        SCOPED_TRACE(term);
        EXPECT_EQ(Run(term), expected);
    }
}

TEST_F(Variables, AreReadAlsoWhenTheProfessionalLevelIsOff) {
    EXPECT_EQ(Run("var(2)", /*basicOnly=*/true), "42");
}

TEST_F(Variables, CalculateNeverReadsThem) {
    EXPECT_EQ(Calculate("var(0)", false, false), "(var(0))");
    EXPECT_EQ(Evaluate("var(0)", false, false, m_table, 0), "(var(0))");
}

TEST(VariableGuard, ChecksTheVariableBeforeTheTermBehindIt) {
    struct TableCase {
        std::vector<std::string> table;
        const char* expected;
    };
    const TableCase kCases[] = {
        {{"7"}, "14"},
        {{"-3"}, "()"},
        {{"0"}, "()"},
    };
    for (const auto& [table, expected] : kCases) {
        SCOPED_TRACE(table.front());
        EXPECT_EQ(Evaluate("vld(var(0)>0)var(0)*2", false, false, table, 1), expected);
    }
}

// An entry that refers to itself would grow the term for ever; the call ends with the
// out-of-stack error instead.
TEST(VariableReferences, EndInAnErrorWhenTheyReferToThemselves) {
    struct TableCase {
        std::vector<std::string> table;
        const char* term;
        const char* expected;
    };
    const TableCase kCases[] = {
        {{"var(0)+1"}, "var(0)", "Error (28)"},
        {{"var(0)+var(0)"}, "var(0)", "Error (28)"},
        {{"var(1)+1", "var(0)+1"}, "var(0)", "Error (28)"},
        {{"var(0)"}, "var(0)", "(var(0))"},          // the term does not change, so the rounds end
        {{"var(1)", "var(2)", "5"}, "var(0)", "5"},  // a chain that ends is fine
    };
    for (const auto& [table, term, expected] : kCases) {
        SCOPED_TRACE(table.front());
        EXPECT_EQ(Evaluate(term, false, false, table, static_cast<int>(table.size())), expected);
    }
}

// Reads of entries that cannot bring a reference back are as many as the term holds: thousands of
// reads of a saved number add up, the same as the reference algorithm adds them, step by step.
TEST(VariableReferences, ManyReadsOfSavedNumbersAddUp) {
    struct Reads {
        const char* entry;
        int reads;
    };
    constexpr Reads kCases[] = {
        {"123456789012345", 400},
        {"123456789012345", 4000},
        {"-1.5E-05", 4000},
        {"2*3", 4000},  // a saved term without letters is inert as well
    };
    for (const auto& [entry, reads] : kCases) {
        SCOPED_TRACE(std::string(entry) + " x " + std::to_string(reads));
        std::string term = "var(0)";
        for (int read = 1; read < reads; ++read) term += "+var(0)";
        const std::vector<std::string> table = {entry};
        const std::string result = Evaluate(term, false, false, table, 31);
        EXPECT_EQ(
            result,
            abacor::reference::Evaluate(term, false, false, table, 31, abacor::FullEdition()));
        EXPECT_NE(result.front(), '(') << result;
        EXPECT_FALSE(result.starts_with("Error")) << result;
    }
}

}  // namespace
