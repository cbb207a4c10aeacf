// Relational operators and logical words: results "1" and "0", operands, binding and the
// professional switch.

#include <gtest/gtest.h>

#include <span>

#include "abacor/engine.h"
#include "case_table.h"

namespace {

using abacor::Calculate;

using abacor::test::Case;
using abacor::test::ExpectResults;

TEST(Relational, Comparisons) {
    constexpr Case kCases[] = {
        {"1=1", "1"},
        {"2<1", "0"},
        {"2>1", "1"},
        {"3>=3", "1"},
        {"3=>3", "1"},
        {"3<=3", "1"},
        {"3=<2", "0"},
        {"1<>2", "1"},
        {"1<>1", "0"},
        {"1|2", "1"},
        {"1|1", "0"},
        {"1.5<1.25", "0"},
        {"-1<0", "1"},
        {"1>-1", "1"},
        {"1=-1", "0"},
    };
    ExpectResults(kCases);
}

TEST(Relational, OperandsAndNeighbours) {
    constexpr Case kCases[] = {
        {"1+1=2", "1"},  // the arithmetic on both sides is done first
        {"2*3=6", "1"},
        {"1<2<3", "1"},  // left to right: 1<3
        {"3>2>1", "0"},  // 1>1
        {"2=2=2", "0"},
        {"&ff=255", "1"},  // hexadecimal operands are read
        {"-&1<0", "1"},
        {"hex(255)=255", "1"},
        {"3!>5", "0"},  // suffixes are not applied: 3>5
        {"(3!)>5", "1"},
        {"P>3", "0"},  // a lone P reads as 0 here
        {"(P)>3", "1"},
        {"(1)<abs(2)", "1"},  // the comparison waits for the function beside it
        {"2a<3", "(2a<3)"},
        {"2<3+x", "(2<3+x)"},  // an operator behind the right operand keeps it waiting
        {"x+2<3", "(x+2<3)"},  // and one in front of the left operand
        {"(1<2)<>(3=3)", "((1<2)<>(3=3))"},  // "<>" holds back "<" and "=", and has no operands
    };
    ExpectResults(kCases);
}

// A higher binding strength goes first: not, and, or, xor, eqv.
TEST(Logical, Words) {
    constexpr Case kCases[] = {
        {"not 0", "1"},
        {"not 1", "0"},
        {"not not 1", "1"},
        {"1 and 1", "1"},
        {"1 and 0", "0"},
        {"0 or 1", "1"},
        {"0 or 0", "0"},
        {"1 xor 1", "0"},
        {"0 xor 1", "1"},
        {"1 eqv 0", "0"},
        {"0 eqv 0", "1"},
        {"1 EQV 1", "1"},
        {"not 1 and 0", "0"},
        {"1 and not 0", "1"},
        {"1 and 0 or 1", "1"},
        {"1 or 0 and 0", "1"},
        {"1 or 0 xor 1", "0"},  // (1 or 0) xor 1
        {"1 and 1 and 0", "0"},
        {"0 eqv 0 eqv 0", "0"},  // (0 eqv 0) eqv 0
        {"2>1 and 1>2", "0"},
        {"0 and 1 = 0", "0"},  // comparisons bind more strongly than
                               // words
        {"1<2 and 2<3", "1"},
        {"2 and 1", "(2and1)"},  // only single truth digits are operands
        {"10 and 1", "(10and1)"},
        {"1 eqv x", "(1Eqvx)"},  // an unreduced word comes back as
                                 // preparation wrote it
    };
    ExpectResults(kCases);
}

TEST(Relational, OffWhenBasicOnly) {
    constexpr Case kCases[] = {
        {"1<2", "(1<2)"},
        {"1+1=2", "(2=2)"},
        {"not 0", "(not0)"},
        {"1 and 1", "(1and1)"},
        {"vld(2>1)3+4", "(vld(2>1)7)"},
    };
    ExpectResults(kCases, /*basicOnly=*/true);
}

}  // namespace
