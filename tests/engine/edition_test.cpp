// The earlier editions side by side with the full edition: one expected column per edition.
// Editions 3.01 and 2.01 are one engine and share a column; only their version texts differ.

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "abacor/engine.h"

namespace {

using abacor::Calculate;
using abacor::Edition;
using abacor::Edition101;
using abacor::Edition201;
using abacor::Edition301;
using abacor::Evaluate;
using abacor::FullEdition;

// A row of the edition tables. Every text is compared exactly, so a console answer, an error text
// or a term that comes back in parentheses must match character for character.
struct EditionCase {
    const char* term;
    const char* full;
    const char* early;  // 3.01 and 2.01
    const char* first;  // 1.01
};

// The answer for help on a word whose level is switched off in the call. It shows up both in the
// plain table and in the basic-only table.
constexpr const char* kDisabled = "This feature is disabled";
constexpr const char* kFullHint = "Type \"example\"or\"help [<expression>] \"";
constexpr const char* kEarlyHint =
    "Type \"help [<expression>/example/console] \" to get specific help";
constexpr const char* kEarlyConsole =
    "Commands: help[...] commands copyright homepage email new version";
constexpr const char* kEarlyExample =
    "Simply enter your term (e.g. 1+1+2*3/4) and you'll get your result.";
// What 1.01 answers to "commands", with or without the basic-only flag. Later editions answer that
// word differently.
constexpr const char* kFirstCommands =
    "0123456789-.,E   p   +-*/#^()   log sqr int cnt abs frc rnd sgn sin cos tan atn";

// Runs each case once per edition and passes the edition object to run. Run is any callable taking
// the term and an Edition and returning something EXPECT_EQ can compare with a C string. 3.01 and
// 2.01 are both checked against the early column.
template <typename Run>
void ExpectPerEdition(std::span<const EditionCase> cases, Run run) {
    for (const auto& [term, full, early, first] : cases) {
        // Failures name the term. The text streamed after each expectation names the edition
        // column that differed.
        SCOPED_TRACE(term);
        EXPECT_EQ(run(term, FullEdition()), full) << "full edition";
        EXPECT_EQ(run(term, Edition301()), early) << "edition 3.01";
        EXPECT_EQ(run(term, Edition201()), early) << "edition 2.01";
        EXPECT_EQ(run(term, Edition101()), first) << "edition 1.01";
    }
}

// Terms where at least one edition differs from another, grouped by preparation, suffixes and
// functions, run-time errors, relational and logical words, and console words. Rows where all
// columns agree pin down behaviour the editions share.
TEST(Editions, Differences) {
    constexpr EditionCase kCases[] = {
        // Preparation and rounds
        {"-5+3", "-2", "-2", "-2"},
        {"-2^2", "-4", "4", "4"},  // no negative-base rule
        {"-8^0.5", "-2.82842712474619", "Error (5)", "Error (5)"},
        {"(-2)^2", "4", "4", "4"},
        {"(2)^3", "8", "8", "8"},
        {"(2+3", "5", "(5", "(5"},  // parentheses are not balanced
        {"2+3)", "5", "5)", "5)"},
        {"+5", "5", "(+5)", "(+5)"},      // a plus after "(" is not dropped
        {"2.50", "2.5", "2.50", "2.50"},  // a plain parenthesis keeps its text
        {"007", "7", "007", "007"},
        {"p", "3.1415926535", "P", "P"},
        {"2*p", "6.283185307", "6.283185307", "6.283185307"},
        {"abc", "0", "(abc)", "(abc)"},
        {"1P+1", "(1P+1)", "2", "2"},  // no letter test: "1P" reads as 1
        {"xx(p)",
         "(xx3.1415926535)",
         "(xxP)",
         "(xxP)"},  // a "(" at positions 1 to 4 keeps its text
        {"xxx(p)", "(xxx3.1415926535)", "(xxx3.1415926535)", "(xxx3.1415926535)"},
        {"1/0+4/2", "(1/0+2)", "(1/0+4/2)", "(1/0+4/2)"},  // a blocked quotient ends its level
        {"2^-1+2^2", "(2^-1+4)", "(2^-1+2^2)", "(2^-1+2^2)"},
        {"3-(-2)", "5", "5", "5"},  // the doubled minus from the rounds is resolved
        {"1 - -1", "2", "2", "2"},
        {"2* -3", "-6", "-6", "-6"},
        {"1+1", "2", "2", "2"},
        {"1/3", ".333333333333333", ".333333333333333", ".333333333333333"},
        // Percent, suffixes, hexadecimal operands and functions
        {"50%", ".5", ".5", ".5"},
        {"2^50%", "1.4142135623731", "11258999068426.2", "11258999068426.2"},  // 2^50/100
        {"5!", "120", "(5!)", "(5!)"},
        {"&ff", "255", "(&ff)", "(&ff)"},
        {"fac(5)", "120", "(fac5)", "(fac5)"},
        {"hex(255)", "255", "(hEx255)", "(hEx255)"},
        {"vld(1)5", "5", "(vld15)", "(vld15)"},
        {"frc(-2.5)", "-.5", ".5", ".5"},  // x minus the largest integer not above x
        {"sqr(16)", "4", "4", "4"},
        // Run-time errors
        {"7#0", "Error (11)", "Error (11)", "Error (11)"},
        {"10^400", "Overflow", "Overflow", "Overflow"},
        {"(-8)^0.5", "Error (5)", "Error (5)", "Error (5)"},
        {"1E308*10", "Overflow", "Overflow", "Overflow"},
        {"-2147483648#-1", "0", "0", "0"},
        // Relational operators and logical words
        {"1<2", "1", "1", "(1<2)"},
        {"1|2", "1", "1", "(1|2)"},
        {"1+2<3", "0", "2", "(1+2<3)"},  // without neighbour test the comparison takes 2 and 3
        {"2*3=6", "1", "0", "(2*3=6)"},
        {"2<3+x", "(2<3+x)", "(1+x)", "(2<3+x)"},
        {"1=-1", "0", "(1=+-1)", "(1=+-1)"},         // the minus after "=" stays written "+-"
        {"not 1 and 0", "0", "1", "(not1and0)"},     // "1and0" is replaced first
        {"10 and 1", "(10and1)", "10", "(10and1)"},  // only the digit next to the word counts
        {"1 eqv 1", "1", "1", "(1Eqv1)"},
        {"0 xor 1", "1", "1", "(0xor1)"},
        // Console words
        {"help", kFullHint, kEarlyHint, kEarlyHint},
        {"basic",
         "&0123456789abcdef-.,E!%   P   +-*/#^()",
         "0123456789-.,E   P   +-*/#^()",
         "(basic)"},
        {"advanced",
         "log sqr int cnt abs frc fac rnd sgn sin cos tan atn vld",
         "log sqr int cnt abs frc rnd sgn sin cos tan atn",
         "(advancEd)"},
        {"professional",
         "< <= = => > <> and or xor eqv not",
         "< <= = => > <> | and or xor eqv not",
         "(ProfEssional)"},
        {"commands", "(commands)", "Please choose: basic advanced professional", kFirstCommands},
        {"help commands",
         "(hElPcommands)",
         "Please choose: basic advanced professional",
         "(hElPcommands)"},
        {"help basic",
         "(hElPbasic)",
         "Shows allowed characters and arithmetic operations",
         "(hElPbasic)"},
        {"help advanced", "(hElPadvancEd)", "shows additional operations", "(hElPadvancEd)"},
        {"help professional",
         "(hElPProfEssional)",
         "shows relational and logical operations",
         "(hElPProfEssional)"},
        {"help console", "(hElPconsolE)", kEarlyConsole, kEarlyConsole},
        {"example", "Just enter your term (e.g. 1+1+2*3/4)", "(ExamPlE)", "(ExamPlE)"},
        {"help example", "Just enter your term (e.g. 1+1+2*3/4)", kEarlyExample, kEarlyExample},
        {"new",
         "(nEw)",
         "< <= = => > => <> <= = | and or xor eqv not",
         "Optimations/speedups,   rnd/frc/fix(...), p (represents pi),   cur(...) removed"},
        {"help &", "hex values; must not use E...", "(hElP&)", "(hElP&)"},
        {"help e", "Exponent (*10^x); Not supported for hex values", "(hElPE)", "(hElPE)"},
        {"help %", "Indicates a percent value", "(hElP/100)", "(hElP/100)"},
        {"help !", "Returns the faculty", "(hElP!)", "(hElP!)"},
        {"help fac", "Returns the faculty", "(hElPfac)", "(hElPfac)"},
        {"help vld", kDisabled, "(hElPvld)", "(hElPvld)"},
        {"help var", kDisabled, kDisabled, "(hElPvar)"},
        {"help |", "(hElP|)", "Not equal operation. If true, result is 1, otherwise 0", "(hElP|)"},
        {"help p", "pi (3.1415926536)", "pi (3.1415926536)", "(hElPP)"},
        {"help and",
         "Returns 1 if both values are 1",
         "Returns 1 if both values are 1",
         "(hElPand)"},
        {"help sin",
         "Returns the sine of an angle given in radians",
         "Returns the sine of an angle given in radians",
         "Returns the sine of an angle given in radians"},
        {"help -", "Substraction.", "Substraction.", "Substraction."},
    };
    // Both flags are off, so console words answer and relational and logical words are worked out.
    // The third argument is the basic-only flag used in the next test.
    ExpectPerEdition(kCases, [](const char* term, const Edition& edition) {
        return Calculate(term, false, false, edition);
    });
}

// With the basic-only flag set, the full and early editions leave relational and logical terms in
// parentheses and answer kDisabled to words of the professional level. 1.01 reads those words as
// plain parentheses in either case, so its column matches the plain table.
TEST(Editions, DifferencesWhenBasicOnly) {
    constexpr EditionCase kCases[] = {
        {"1<2", "(1<2)", "(1<2)", "(1<2)"},
        {"not 0", "(not0)", "(not0)", "(not0)"},
        {"1 and 1", "(1and1)", "(1and1)", "(1and1)"},
        {"professional", kDisabled, kDisabled, "(ProfEssional)"},
        {"commands", "(commands)", "Please choose: basic advanced", kFirstCommands},
        {"help and", kDisabled, kDisabled, "(hElPand)"},
        {"help professional", "(hElPProfEssional)", kDisabled, "(hElPProfEssional)"},
        {"help |", "(hElP|)", kDisabled, "(hElP|)"},
    };
    ExpectPerEdition(kCases, [](const char* term, const Edition& edition) {
        return Calculate(term, false, true, edition);
    });
}

TEST(Editions, DifferencesWithVariables) {
    // Thirty-one entries; the ones not set below are empty strings. Entry 1 stays empty on
    // purpose, to show that the full edition leaves the call in the term while the early editions
    // replace it with nothing.
    std::vector<std::string> table(31);
    // Entry 0 is what var(-.5) reads in the full edition, whose index is truncated towards zero.
    // The early editions take -1 and leave the call.
    table[0] = "7";
    table[2] = "42";
    // The entry's text goes into the term unevaluated, so var(3)*2 becomes 1+2*2, which is 5.
    table[3] = "1+2";
    // An entry that reads itself grows the term on every round. Both full and early editions end
    // var(5) with Error (28).
    table[5] = "var(5)+1";
    // var(31) is past the last index, 30, so every edition leaves the call in the term.
    constexpr EditionCase kCases[] = {
        {"var(2)", "42", "42", "(var2)"},
        {"var(2.9)", "42", "42", "(var2.9)"},
        {"var(-.5)",
         "7",
         "(var(-.5))",
         "(var-.5)"},                          // the early index is the largest integer not above x
        {"var(1)", "(var(1))", "", "(var1)"},  // an empty entry replaces the call
        {"var(31)", "(var(31))", "(var(31))", "(var31)"},
        {"var(3)*2", "5", "5", "(var3*2)"},
        {"var(5)", "Error (28)", "Error (28)", "(var5)"},
        {"professional",
         "< <= = => > <> and or xor eqv not var()",
         "< <= = => > <> | and or xor eqv not var()",
         "(ProfEssional)"},
        {"help var",
         "Uses Variable according to result (0 if not set)",
         "Uses Variable according to result",
         "(hElPvar)"},
    };
    // The table is captured by reference and passed with the count 31, the same as its number of
    // entries.
    ExpectPerEdition(kCases, [&table](const char* term, const Edition& edition) {
        return Evaluate(term, false, false, table, 31, edition);
    });
}

// Per edition, checks the answer to "version" and the answer to an empty term. It also checks that
// with the second argument true, console words answer with the version text while arithmetic is
// still worked out.
TEST(Editions, VersionTexts) {
    struct Case {
        // A reference, so each row compares against the edition object the accessor returns rather
        // than a copy.
        const Edition& edition;
        const char* version;
        const char* emptyTerm;
    };
    const Case kCases[] = {
        {FullEdition(), "Abacor 4 [beta 02]", "Abacor 4 [beta 02]"},
        {Edition301(), "Abacor 3.01.04", "Abacor 3.01.04"},
        {Edition201(), "Abacor 2.01.04", "Abacor 2.01.04"},
        {Edition101(), "Abacor 1.01.01", ""},  // the first edition answers an empty term with ""
    };
    for (const auto& [edition, version, emptyTerm] : kCases) {
        SCOPED_TRACE(version);
        EXPECT_EQ(Calculate("version", false, false, edition), version);
        // Only the first edition answers an empty term with an empty text; the others answer with
        // the version text.
        EXPECT_EQ(Calculate("", false, false, edition), emptyTerm);
        // A term of blanks is trimmed first, so it is answered the same way as the empty term.
        EXPECT_EQ(Calculate("   ", false, false, edition), emptyTerm);
        EXPECT_EQ(Calculate("help", true, false, edition), version);
        EXPECT_EQ(Calculate("copyright", true, false, edition), version);
        // A plain sum is still worked out under the same flag, so the flag changes only the
        // console words.
        EXPECT_EQ(Calculate("2+2", true, false, edition), "4");
    }
}

}  // namespace
