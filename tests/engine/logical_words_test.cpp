// The table of logical words: each truth table against the Boolean operation the word names, the
// codes, and the finding of a written word.

#include "logical_words.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

#include "abacor/engine.h"

namespace {

using abacor::detail::IsLogicalCode;
using abacor::detail::kLogicalWords;
using abacor::detail::LogicalWord;
using abacor::detail::LogicalWordAt;
using abacor::detail::LogicalWordOf;

struct Meaning {
    std::string_view word;
    std::function<bool(bool, bool)> operation;  // "not" ignores its second argument
};

const Meaning kMeanings[] = {
    {"Eqv", [](bool a, bool b) { return a == b; }},
    {"xor", [](bool a, bool b) { return a != b; }},
    {"or", [](bool a, bool b) { return a || b; }},
    {"and", [](bool a, bool b) { return a && b; }},
    {"not", [](bool a, bool) { return !a; }},
};

const Meaning& MeaningOf(const LogicalWord& entry) {
    for (const Meaning& meaning : kMeanings)
        if (meaning.word == entry.word) return meaning;
    ADD_FAILURE() << "no meaning for " << entry.word;
    return kMeanings[0];
}

char Digit(bool value) {
    return value ? '1' : '0';
}

TEST(LogicalWords, TruthTablesAreTheBooleanOperations) {
    ASSERT_EQ(std::size(kLogicalWords), std::size(kMeanings));
    for (const LogicalWord& entry : kLogicalWords) {
        SCOPED_TRACE(std::string(entry.name));
        const Meaning& meaning = MeaningOf(entry);
        for (const bool left : {false, true}) {
            if (entry.Unary()) {
                EXPECT_EQ(entry.truth[left], Digit(meaning.operation(left, false)));
                continue;
            }
            for (const bool right : {false, true})
                EXPECT_EQ(entry.truth[2 * left + right], Digit(meaning.operation(left, right)));
        }
    }
}

TEST(LogicalWords, CodesNameTheirWordsAndBindMoreStronglyUpward) {
    for (std::size_t index = 0; index < std::size(kLogicalWords); ++index) {
        const LogicalWord& entry = kLogicalWords[index];
        EXPECT_TRUE(IsLogicalCode(entry.code));
        EXPECT_EQ(&LogicalWordOf(entry.code), &entry);
    }
    EXPECT_FALSE(IsLogicalCode('\x05'));
    EXPECT_FALSE(IsLogicalCode('0'));
    EXPECT_FALSE(IsLogicalCode('\xff'));
    // "not" binds first, "Eqv" last.
    EXPECT_EQ(LogicalWordOf('\0').word, "Eqv");
    EXPECT_EQ(LogicalWordOf('\4').word, "not");
}

TEST(LogicalWords, AWordIsFoundWhereItIsWrittenOut) {
    struct Case {
        const char* text;
        std::size_t index;
        const char* expected;  // nullptr: no word starts there
    };
    constexpr Case kCases[] = {
        {"1and0", 1, "and"},
        {"1xor0", 1, "xor"},
        {"1xor0", 2, "or"},  // "or" lies within "xor"; the pass codes "xor" first
        {"1or", 1, "or"},
        {"not1", 0, "not"},
        {"0Eqv1", 1, "Eqv"},
        {"0eqv1", 1, nullptr},  // preparation writes the exponent letter upper case
        {"an", 0, nullptr},     // cut off by the end of the text
        {"no", 0, nullptr},
        {"nor", 0, nullptr},
        {"1And0", 1, nullptr},
        {"E5", 0, nullptr},
    };
    for (const auto& [text, index, expected] : kCases) {
        SCOPED_TRACE(std::string(text) + " at " + std::to_string(index));
        const LogicalWord* found = LogicalWordAt(text, index);
        if (expected == nullptr) {
            EXPECT_EQ(found, nullptr);
        } else {
            ASSERT_NE(found, nullptr);
            EXPECT_EQ(found->word, expected);
        }
    }
}

// Every word between every pair of truth digits, in the coded kind of the full edition and the
// ordered kind of 3.01.
TEST(LogicalWords, EveryEditionComputesEveryRow) {
    const abacor::Edition* editions[] = {&abacor::FullEdition(), &abacor::Edition301()};
    for (const abacor::Edition* edition : editions) {
        for (const LogicalWord& entry : kLogicalWords) {
            const Meaning& meaning = MeaningOf(entry);
            for (const bool left : {false, true}) {
                for (const bool right : {false, true}) {
                    if (entry.Unary() && right) continue;
                    const std::string operand = entry.Unary() ? "" : std::string(1, Digit(left));
                    const char last = entry.Unary() ? Digit(left) : Digit(right);
                    const std::string term = operand + std::string(entry.word) + last;
                    const std::string expected(1, Digit(meaning.operation(left, right)));
                    EXPECT_EQ(abacor::Calculate(term, false, false, *edition), expected) << term;
                }
            }
        }
    }
}

}  // namespace
