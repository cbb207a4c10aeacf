// Any text gives a text back: control characters, non-ASCII letters, broken brackets, very long
// terms, deep nesting, long suffix runs, random bytes and variable tables that refer to
// themselves or are indexed far outside their size. Inputs the fuzzers found are kept here too.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "abacor/engine.h"

namespace {

using abacor::Calculate;
using abacor::Edition;
using abacor::Edition101;
using abacor::Edition301;
using abacor::Evaluate;
using abacor::FullEdition;

struct TextCase {
    std::string term;
    std::string expected;
};

std::string Repeat(const std::string& part, int count) {
    std::string text;
    text.reserve(part.size() * static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) text += part;
    return text;
}

TEST(Robustness, ControlCharacters) {
    const TextCase kCases[] = {
        {"1\t+1", "(1\t+1)"},
        {"\n", "(\n)"},
        {"\r\n2", "(\r\n2)"},
        {"\x7f", "(\x7f)"},
        // The codes 0, 3 and 4 are those the relational pass gives to eqv, and and not.
        {std::string("1\0+1", 4), "(1Eqv+1)"},
        {"1\x03"
         "1",
         "1"},
        {"2\x01"
         "3",
         "2000"},  // the codes 1 and 2 stand for the letters E and P
        {"\x02", "3.1415926535"},
    };
    for (const auto& [term, expected] : kCases) {
        SCOPED_TRACE(testing::PrintToString(term));
        EXPECT_EQ(Calculate(term, false, false), expected);
    }
}

// Letters outside ASCII stay whole and are lower-cased like every other letter.
TEST(Robustness, NonAsciiLetters) {
    const TextCase kCases[] = {
        {"ÄÖÜ", "(äöü)"},
        {"Ä+1", "(ä+1)"},
        {"2*ΣΑΒ", "(2*σαβ)"},
        {"ПРИВЕТ", "(привет)"},
        {"ÉTÉ", "(été)"},
        {"1€", "(1€)"},
        {"😀+1", "(😀+1)"},
        {"\xff\xc3+1", "(\xff\xc3+1)"},  // bytes that are no UTF-8 pass unchanged
    };
    for (const auto& [term, expected] : kCases) {
        SCOPED_TRACE(term);
        EXPECT_EQ(Calculate(term, false, false), expected);
    }
}

TEST(Robustness, BrokenBrackets) {
    const TextCase kCases[] = {
        {"((((", ""},
        {"))))", ""},
        {")(", ""},
        {"(1+2))(", "3"},
        {")2(", "2"},
        {"[2+3)", "5"},
        {"(1(2(3", "123"},
        {std::string(1000, '(') + "1", "1"},
        {Repeat("(", 2000) + "1+1" + Repeat(")", 2000), "2"},
        {Repeat("sqr(", 500) + "1" + Repeat(")", 500), "1"},
        {Repeat(")", 300) + "1", "1"},
        {Repeat("(", 30000) + "1", "1"},  // the "--" removal once ran at every "(" of a round
    };
    for (const auto& [term, expected] : kCases) {
        SCOPED_TRACE(term.substr(0, 40));
        EXPECT_EQ(Calculate(term, false, false), expected);
    }
}

TEST(Robustness, LongTerms) {
    const TextCase kCases[] = {
        {Repeat("1+", 50000) + "1", "50001"},  // 100 KB
        {std::string(100000, '1'), "Overflow"},
        {"0." + std::string(100000, '0') + "1", "0"},
        {std::string(100000, 'x'), "(" + std::string(100000, 'x') + ")"},
        {Repeat("ä", 50000), "(" + Repeat("ä", 50000) + ")"},
        {Repeat("-", 10000) + "1", "1"},
        {Repeat("not ", 300) + "1", "1"},
        {Repeat("1<", 1000) + "1", "1"},
    };
    for (const auto& [term, expected] : kCases) {
        SCOPED_TRACE(term.substr(0, 40));
        EXPECT_EQ(Calculate(term, false, false), expected);
    }
}

// The room a long term's evaluation grows is kept while long terms follow and given back by a
// short one; every term in such a sequence, on one thread, still gets its own result.
TEST(Robustness, LongAndShortTermsOneAfterTheOther) {
    const TextCase kCases[] = {
        {Repeat("(1)+", 40000) + "1", "40001"},  // more slots than a short term keeps
        {"1+2*3", "7"},
        {Repeat("(1)+", 40000) + "1", "40001"},
        {Repeat("1+", 60000) + "1", "60001"},  // kept: as long, and written values all along
        {Repeat("2*", 30000) + "(1)", "Overflow"},
        {"sqr(16)+(2)^3", "12"},               // given back here
        {Repeat("1+", 30000) + "1", "30001"},  // few slots, many written values
        {"-(3)", "-3"},
        {std::string(70000, 'x'), "(" + std::string(70000, 'x') + ")"},
        {"2^10", "1024"},
    };
    for (const auto& [term, expected] : kCases) {
        SCOPED_TRACE(term.substr(0, 40));
        EXPECT_EQ(Calculate(term, false, false), expected);
    }
}

// Chains of 64 KiB that reduce one comparison or logical word a round, each round next to the
// last one's change.
TEST(Robustness, LongChainsThatReduceOneOperatorARound) {
    const auto chain = [](const std::string& part) {
        std::string term;
        while (term.size() + part.size() <= 65528) term += part;
        return term + "1";
    };
    const TextCase kCases[] = {
        {chain("not "), "1"},
        {chain("1 and "), "1"},
        {chain("1 or "), "1"},
        {chain("1xor"), "1"},
        {chain("(1)<"), "1"},
        {chain("(1)="), "1"},
        {chain("(1)<>"), "0"},
        {chain("(1)and"), "1"},
        {chain("sin(1)<"), "0"},
        {chain("(1<1)or"), "1"},
        {chain("1>=2 and "), "0"},
    };
    for (const auto& [term, expected] : kCases) {
        SCOPED_TRACE(term.substr(0, 40));
        EXPECT_EQ(Calculate(term, false, false), expected);
    }
}

TEST(Robustness, LongSuffixRunsAndHexDigits) {
    const TextCase kCases[] = {
        {"3" + std::string(10000, '!'), "(3" + std::string(10000, '!') + ")"},  // 720! is invalid
        {"1" + std::string(10000, '!'), "1"},
        {"3" + std::string(10000, '%'), "0"},
        {"50" + std::string(10000, '%') + "+1", "1"},
        {"2*" + std::string(10000, '!') + "%", ".02"},  // 0! is 1, and 1! stays 1
        {"&" + std::string(40, 'f'), "-1"},             // the low 32 bits are kept
        {"&" + std::string(40, '1') + "+0", "286331153"},
        {"-&" + std::string(40, 'f'), "1"},
        {"&" + std::string(40, 'f') + "=-1", "1"},
    };
    for (const auto& [term, expected] : kCases) {
        SCOPED_TRACE(term.substr(0, 40));
        EXPECT_EQ(Calculate(term, false, false), expected);
    }
}

TEST(Robustness, VariableIndexesFarOutside) {
    const std::vector<std::string> table = {"5", "6"};
    struct Case {
        const char* term;
        std::int32_t count;
        const char* expected;
    };
    constexpr Case kCases[] = {
        {"var(1E300)", 2, "(var(1E300))"},
        {"var(-1E300)", 2, "(var(-1E300))"},
        {"var(-2147483649)", 2, "(var(-2147483649))"},
        {"var(1E400)", 2, "Overflow"},
        {"var(1)", 2, "6"},
        {"var(0)", -1, "(var(0))"},              // a negative count allows nothing
        {"var(100)", 2147483647, "(var(100))"},  // past the table's end reads as an empty entry
        {"var(2147483646)", 2147483647, "(var(2147483646))"},
        {"var(1E300)", 2147483647, "(var(1E300))"},
        {"var(", 2, "5"},
        {"var(var(var(", 2, "(var(var(5)))"},
    };
    for (const auto& [term, count, expected] : kCases) {
        SCOPED_TRACE(term);
        EXPECT_EQ(Evaluate(term, false, false, table, count), expected);
    }
}

// An entry that brings itself back together with more text grows the term every round; the
// call ends with the out-of-stack error before the rounds grow long.
TEST(Robustness, VariablesThatGrowTheTermEndInAnError) {
    struct Case {
        std::string entry;
        const char* term;
    };
    const Case kCases[] = {
        {Repeat("var(0)", 10), "var(0)"},
        {"var(0)x", "var(0)"},
        {"((((((((var(0)", "var(0)"},
        {"var(1)var(1)", "var(1)"},
        {std::string("var(0\0\0var(0)", 13), "var(0)"},  // each code 0 comes back as "Eqv"
        {"var(0)" + std::string(10, '\0'), "var(0)"},
    };
    for (const auto& [entry, term] : kCases) {
        SCOPED_TRACE(testing::PrintToString(entry));
        const std::vector<std::string> table = {entry, entry};
        EXPECT_EQ(Evaluate(term, false, false, table, 2), "Error (28)");
        EXPECT_EQ(Evaluate(term, false, false, table, 2, Edition301()), "Error (28)");
    }
}

// A round that reduces something and gets the same text back through a variable ends the
// rounds, as any round that leaves the term as it found it.
TEST(Robustness, RoundThatRestoresItsTermEnds) {
    std::vector<std::string> table(32);
    table[0] = "var(0)+0-";
    EXPECT_EQ(Evaluate("var(", false, false, table, 32), "(var(0)+0-+0)");
}

// The bound on substitutions leaves a long term that reads many long entries alone.
TEST(Robustness, ManyLongEntriesStillAddUp) {
    const std::vector<std::string> table = {"100000000000000"};
    EXPECT_EQ(Evaluate(Repeat("var(0)+", 299) + "var(0)", false, false, table, 1), "3E16");
}

// Random input from a fixed seed: every call returns, gives the same text twice, and never lets
// a non-finite value into the result.
TEST(Robustness, RandomTerms) {
    std::mt19937 generator(20240611u);
    const std::string alphabet = "0123456789.+-*/^#()%!&abcdefEP<>=|, xyzlogsqrntvhi[]{}";
    const std::string arithmetic = "0123456789.+-*/^#()%!E";
    std::uniform_int_distribution<int> length(0, 48);
    const std::vector<std::string> table = {"1", "2+x", "2.5"};
    for (int round = 0; round < 800; ++round) {
        const int size = length(generator);
        std::string bytes, term, sum;
        for (int i = 0; i < size; ++i) {
            bytes.push_back(static_cast<char>(generator() & 0xff));
            term.push_back(alphabet[generator() % alphabet.size()]);
            sum.push_back(arithmetic[generator() % arithmetic.size()]);
        }
        for (const Edition* edition : {&FullEdition(), &Edition301(), &Edition101()}) {
            for (const std::string* input : {&bytes, &term, &sum}) {
                SCOPED_TRACE(testing::PrintToString(*input));
                const std::string first = Evaluate(*input, false, false, table, 3, *edition);
                const std::string basic = Calculate(*input, false, true, *edition);
                std::string word = *input;
                std::erase(word, ' ');
                if (word.find("rnd") != std::string::npos) continue;  // draws differ by design
                EXPECT_EQ(Evaluate(*input, false, false, table, 3, *edition), first);
                EXPECT_EQ(Calculate(*input, false, true, *edition), basic);
            }
            const std::string result = Calculate(sum, false, false, *edition);
            for (const char* bad : {"inf", "nan", "INF", "NAN"})
                EXPECT_EQ(result.find(bad), std::string::npos) << sum << " gave " << result;
        }
    }
}

}  // namespace

// Inputs of 64 KiB that the search for slow inputs found, in every edition: chains that reduce
// one operator or group a round, and such a chain in front of groups that never reduce.
TEST(Robustness, LongTermsThatReduceALittleEachRoundInEveryEdition) {
    const auto chain = [](const std::string& part) {
        std::string term;
        while (term.size() + part.size() <= 65528) term += part;
        return term + "1";
    };
    const auto repeat = [](const std::string& part, std::size_t count) {
        std::string text;
        for (std::size_t index = 0; index < count; ++index) text += part;
        return text;
    };
    // A chain of powers of 1 in front of 8,000 groups of a letter, which stay as they are.
    const std::string powersThenLetters = repeat("1^", 8000) + "1" + repeat("+(x)", 8000);
    const std::string lettersLeft = "(1" + repeat("+(x)", 8000) + ")";
    struct Case {
        const abacor::Edition* edition;
        std::string term;
        std::string expected;
    };
    const std::pair<const char*, const abacor::Edition*> editions[] = {
        {"full", &abacor::FullEdition()},
        {"3.01", &abacor::Edition301()},
        {"2.01", &abacor::Edition201()},
        {"1.01", &abacor::Edition101()},
    };
    for (const auto& [name, edition] : editions) {
        const Case cases[] = {
            {edition, chain("1^"), "1"},
            {edition, chain("(1)/"), "1"},
            {edition, chain("1*1/"), "1"},
            {edition, powersThenLetters, lettersLeft},
        };
        for (const Case& test : cases) {
            SCOPED_TRACE(std::string(name) + " " + test.term.substr(0, 40));
            EXPECT_EQ(abacor::Calculate(test.term, false, false, *test.edition), test.expected);
        }
    }
    // Each round of the earlier editions grows one operand by a digit: `1not1` is `10`, and the
    // group around it goes the next round. The operand ends up 10,922 digits long.
    const std::string growingNot = repeat("(1not", 10922) + "1" + repeat(")", 10922);
    for (const abacor::Edition* edition : {&abacor::Edition301(), &abacor::Edition201()})
        EXPECT_EQ(abacor::Calculate(growingNot, false, false, *edition),
                  "1" + std::string(10922, '0'));
}
