// The rounds of reduction: operator levels and their neighbour tests, the parenthesis pass with
// the power behind a parenthesis, guarded operations and the run-time error texts.

#include <gtest/gtest.h>

#include <span>

#include "abacor/engine.h"
#include "case_table.h"

namespace {

using abacor::Calculate;

using abacor::test::Case;
using abacor::test::ExpectResults;

TEST(Rounds, PrecedenceAndAssociativity) {
    constexpr Case kCases[] = {
        {"1+1+2*3/4", "3.5"},
        {"2+3*4", "14"},
        {"(2+3)*4", "20"},
        {"10-2-3", "5"},
        {"2^3^2", "64"},  // powers go left to right
        {"2^0.5", "1.4142135623731"},
        {"0^2", "0"},
        {"-2^2", "-4"},  // the minus belongs to the number; a negative base stays negative
        {"-2^0.5", "-1.4142135623731"},
        {"-8^(1/3)", "-2"},
        {"2*7#4", "6"},  // the remainder binds tighter than product and quotient
        {"7#4*2", "6"},
        {"9/7#4", "3"},
        {"8/4/2", "1"},  // product and quotient share a rank, left to right
        {"2*3+4*5", "26"},
    };
    ExpectResults(kCases);
}

// Once an occurrence of a level passes the first neighbour test, a "^" (level 0) or a "/" (level
// 1) in front of a later operand blocks it until the level ends.
TEST(Rounds, LevelStringsGrow) {
    constexpr Case kCases[] = {
        {"8/4*2", "4"},          // the product waits for the quotient in front of it
        {"16/2/2*2", "8"},       // not 16/2/(2*2)
        {"2^-1^2", "(2^-1^2)"},  // the second power waits behind the blocked first one
    };
    ExpectResults(kCases);
}

// An operation is reduced only where both operands are plain numbers bounded by delimiters.
TEST(Rounds, NeighbourTests) {
    constexpr Case kCases[] = {
        {"7#4#3", "(7#4#3)"},  // "#" is no delimiter, so neither remainder is bounded
        {"2*3x", "(2*3x)"},
        {"x*2+1", "(x*2+1)"},  // the sum waits for the product in front of it
        {"2*.", "(2*.)"},      // an operand without digits is never reduced
        {"E*2", "(E*2)"},
        {"-*2", "(-*2)"},
        {"2*", "(2*)"},
        {"*2", "(*2)"},
    };
    ExpectResults(kCases);
}

// The relational characters bound operands even when the professional level is off.
TEST(Rounds, RelationalCharactersAreDelimiters) {
    constexpr Case kCases[] = {
        {"1+1=2", "(2=2)"},
        {"2*3<7-1", "(6<6)"},
        {"1+1>x", "(2>x)"},
    };
    ExpectResults(kCases, /*basicOnly=*/true);
}

// What cannot be computed stays in the term; nothing is reported.
TEST(Rounds, GuardedOperationsStayUnreduced) {
    constexpr Case kCases[] = {
        {"2^-1", "(2^-1)"},
        {"0^0", "(0^0)"},
        {"1/0", "(1/0)"},
        {"1/0+4/2", "(1/0+2)"},  // a blocked quotient does not keep later ones from being reduced
        {"2^-1+2^2", "(2^-1+4)"},
        {"(1/0)*2", "((1/0)*2)"},
        {"xyz", "(xyz)"},
    };
    ExpectResults(kCases);
}

TEST(Rounds, Remainder) {
    constexpr Case kCases[] = {
        {"7#2", "1"},
        {"-7#2", "-1"},  // the sign of the dividend
        {"7#-2", "1"},
        {"7.5#2", "0"},  // the operands are rounded, a half to the even neighbour: 8#2
        {"6.5#4", "2"},  // 6#4
        {"2147483647#2", "1"},
        {"-2147483648#3", "-2"},
        {"-2147483648#-1", "0"},
    };
    ExpectResults(kCases);
}

// A parenthesis around a plain operand is replaced by its number text, innermost first.
TEST(Rounds, Parentheses) {
    constexpr Case kCases[] = {
        {"(2.50)", "2.5"},
        {"(1E5)", "100000"},
        {"(007)", "7"},
        {"abc", "0"},  // a plain parenthesis reads its text as a number
        {"2P", "2"},
        {"((((1+2))))", "3"},
        {"(1+2)*(3+4)", "21"},
        {"2*(3+4)", "14"},
        {"(2+3)(4)", "54"},
        {"2(3)", "23"},   // a value is joined to the text in front of its parenthesis
        {"3-(-2)", "5"},  // the "--" a negative value leaves behind is removed at once
        {"-(-(-2))", "-2"},
        // Every plus goes after a "(" whose group in front vanished, not just the first few.
        {"++++++++++++++)+++++++++++++++2))", "2"},
        {"(--(--(--(--(--(--(--(--1))))))))", "1"},
    };
    ExpectResults(kCases);
}

TEST(Rounds, PowerBehindAParenthesis) {
    constexpr Case kCases[] = {
        {"(2)^3", "8"},
        {"(1+1)^3", "8"},
        {"(-2)^2", "4"},  // the value is raised as it stands
        {"(-2)^3", "-8"},
        {"(2)^P", "8.82497782652702"},
        {"(2)^&3", "8"},
        {"(2)^50%", "1.4142135623731"},
        {"(2)^3!", "8"},         // a "!" in the exponent is not applied
        {"(2)^-1", "((2)^-1)"},  // not usable: the group stays enclosed before the "^"
        {"(0)^0", "((0)^0)"},
        {"(2)^2a", "((2)^2a)"},  // the exponent must pass the letter test
        {"(2)^3x", "((2)^3x)"},  // and be followed by a delimiter
        {"sgn(-5)^2", "1"},      // a function value is kept together before a power
        {"abs(-3)^2", "9"},
        {"sqr(4)^-1", "((2)^-1)"},
        // A group written back as it stood before a "^" reduces nothing, so the search goes on
        // to the groups behind it, which may make the exponent a number.
        {"(2)^(3)", "8"},
        {"(2)^(1+1)", "4"},
        {"(2)^x", "((2)^x)"},
        {"(2)^-1+(3)", "((2)^-1+3)"},
        {"-(2)^2", "-4"},
        {"(-8)^0.5", "Error (5)"},
        {"(-5)^(1/3)", "Error (5)"},  // as with the literal exponent .333333333333333
        {"(2.50)^(2)", "6.25"},       // the first round only rewrites the group as 2.5
    };
    ExpectResults(kCases);
}

// Exponents that become numbers only when a variable is read behind the group.
TEST(Rounds, PowerBehindAParenthesisWithAVariableExponent) {
    const std::string saved[] = {"", "5", "10"};
    const Case kCases[] = {
        {"(1+var(1)/100)^var(2)", "1.62889462677744"},
        {"sqr(4)^var(1)", "32"},
    };
    for (const auto& [term, expected] : kCases) {
        SCOPED_TRACE(term);
        EXPECT_EQ(abacor::Evaluate(term, false, false, saved, 31), expected);
    }
}

TEST(Rounds, RuntimeErrorsEndTheCall) {
    constexpr Case kCases[] = {
        {"7#0", "Error (11)"},
        {"7#0.4", "Error (11)"},  // the divisor rounds to 0
        {"7#0+x", "Error (11)"},  // nothing of the partly reduced term comes back
        {"(-8)^0.5", "Error (5)"},
        {"10^400", "Overflow"},
        {"(10)^400", "Overflow"},
        {"1E400", "Overflow"},
        {"2147483648#2", "Overflow"},
        {"2#2147483648", "Overflow"},
        {"1E308*10", "Overflow"},
        {"-1E308*10", "Overflow"},
        {"1E308+1E308", "Overflow"},
        {"1E300/1E-300", "Overflow"},
        {"x*1E400%", "Overflow"},  // operands are valued even where the neighbours exclude them
    };
    ExpectResults(kCases);
}

}  // namespace
