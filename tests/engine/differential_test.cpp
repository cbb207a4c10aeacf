// The engine against the reference algorithm, its second and plainly written implementation: a
// large seeded set of random terms over every edition and switch combination must give the same
// text from both, byte for byte. The engine works each term out twice, once as the programs call
// it and once with the token rounds off, so that the rounds over the text are checked on the
// terms the token rounds take from them in the full edition, and each way against the other.

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <fstream>
#include <random>
#include <set>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "abacor/engine.h"
#include "edge_numbers.h"
#include "edition.h"
#include "number.h"
#include "passes.h"
#include "reference/reference_engine.h"
#include "testing.h"

namespace {

const std::vector<std::string> kNoVariables(1);

// One call worked out three ways: by the engine as the programs call it, by the engine with the
// token rounds off, and by the reference algorithm. All three must give the same text; a
// mismatch is reported with the call and every answer.
bool ExpectSameAnswers(const std::string& term, const abacor::Edition& edition,
                       bool answerVersionOnly = false, bool basicOnly = false,
                       std::span<const std::string> variables = kNoVariables,
                       std::int32_t count = 0) {
    const std::string engine =
        abacor::Evaluate(term, answerVersionOnly, basicOnly, variables, count, edition);
    std::string text;
    {
        const abacor::detail::TokenRoundsOff off;
        text = abacor::Evaluate(term, answerVersionOnly, basicOnly, variables, count, edition);
    }
    const std::string plain =
        abacor::reference::Evaluate(term, answerVersionOnly, basicOnly, variables, count, edition);
    if (engine == plain && text == plain) return true;
    ADD_FAILURE() << "term \"" << term << "\" edition " << edition.name << " answerVersionOnly "
                  << answerVersionOnly << " basicOnly " << basicOnly << " variables " << count
                  << ": engine \"" << engine << "\", without the token rounds \"" << text
                  << "\", reference \"" << plain << "\"";
    return false;
}

// Pieces that terms are made of, weighted towards what exercises the rewriting rules.
const std::vector<std::string> kPieces = {
    "0",      "1",       "2",          "3",           "7",    "9",     "10",     "0.5",
    ".5",     "1.5",     "2.50",       "1E3",         "1e+2", "1E-5",  "E",      "1E300",
    "1E-300", "99999",   "2147483648", "-2147483648", "170",  "171",   "32768",  "3.5",
    "+",      "+",       "-",          "-",           "*",    "*",     "/",      "/",
    "#",      "^",       "^",          "%",           "!",    "&",     "&ff",    "&FFFFFFFF",
    "-&1",    "(",       "(",          "(",           ")",    ")",     ")",      "[",
    "]",      "{",       "}",          "P",           "p",    " ",     " ",      "x",
    "a",      "b",       "c",          "d",           "f",    "sin(",  "cos(",   "sqr(",
    "log(",   "abs(",    "int(",       "fix(",        "frc(", "sgn(",  "cnt(",   "fac(",
    "hex(",   "atn(",    "tan(",       "rnd(0)",      "vld(", "var(",  "var(0)", "var(1)",
    "var(8)", "var(31)", " not ",      " and ",       " or ", " xor ", " eqv ",  "not",
    "and",    "<",       "<=",         "=<",          "=",    ">=",    "=>",     ">",
    "<>",     "|",       "--",         ",",           ":",    "\x03",  "\x04",   "\xc3\x84",
};

const std::vector<std::string> kWholeTerms = {
    "",
    "help",
    "Help Sin",
    "help  sin",
    "basic",
    "advanced",
    "professional",
    "commands",
    "version",
    "copyright",
    "new",
    "help var",
    "help |",
    "?",
    "  VERSION  ",
};

std::string RandomTerm(std::mt19937& generator) {
    std::uniform_int_distribution<int> kind(0, 19);
    const int choice = kind(generator);
    if (choice == 0) return kWholeTerms[generator() % kWholeTerms.size()];
    if (choice <= 3) {
        // Dense runs of signs and operators, where the preparation's rules meet.
        constexpr std::string_view kSigns = "+-+-#^*/(=<>E 1 2%[]{},:.";
        std::string term;
        for (int count = 1 + static_cast<int>(generator() % 12); count > 0; --count)
            term += kSigns[generator() % kSigns.size()];
        return term;
    }
    std::uniform_int_distribution<int> length(1, 24);
    std::string term;
    for (int count = length(generator); count > 0; --count)
        term += kPieces[generator() % kPieces.size()];
    return term;
}

// The four editions, the full one first.
std::array<const abacor::Edition*, 4> EveryEdition() {
    return {&abacor::FullEdition(),
            &abacor::Edition301(),
            &abacor::Edition201(),
            &abacor::Edition101()};
}

TEST(Differential, EngineMatchesTheReferenceAlgorithm) {
    const auto editions = EveryEdition();
    std::vector<std::string> variables(32);
    variables[0] = "5";
    variables[1] = "2*3";
    variables[2] = "var(3)+1";
    variables[3] = "-2";
    variables[4] = "1<2";
    variables[5] = "abc";
    variables[6] = " 1E+5 ";
    variables[7] = "var(7)+1";   // grows the term until the substitution limit ends the call
    variables[8] = "var(8)+0-";  // a round reduces "+0" and the substitution brings it back

    std::mt19937 generator(20261213);
    int mismatches = 0;
    for (int index = 0; index < 12000 && mismatches < 10; ++index) {
        const std::string term = RandomTerm(generator);
        for (const abacor::Edition* edition : editions) {
            for (int switches = 0; switches < 4; ++switches) {
                const bool answerVersionOnly = switches & 1;
                const bool basicOnly = switches & 2;
                const bool withVariables = (index + switches) % 2 == 0;
                const auto& table = withVariables ? variables : kNoVariables;
                const int count = withVariables ? 32 : 0;
                mismatches +=
                    ExpectSameAnswers(term, *edition, answerVersionOnly, basicOnly, table, count)
                        ? 0
                        : 1;
            }
        }
    }
}

// A term of at least `length` characters made of random pieces, one piece in `runEvery` repeated
// up to `longestRun` times: runs of one piece make the chains that reduce one operator a round.
std::string PiecesInRuns(std::mt19937& generator, const std::vector<std::string>& pieces,
                         std::size_t length, std::uint32_t runEvery, std::uint32_t longestRun) {
    std::string term;
    while (term.size() < length) {
        const std::string& piece = pieces[generator() % pieces.size()];
        for (std::uint32_t repeat = generator() % runEvery == 0
                                        ? 1 + static_cast<std::uint32_t>(generator() % longestRun)
                                        : 1;
             repeat > 0;
             --repeat)
            term += piece;
    }
    return term;
}

// Long terms, where the relational pass looks only at the part around what changed: chains of
// comparisons and logical words that reduce a little each round, at every distance from the
// parts that change.
std::string LongRelationalTerm(std::mt19937& generator, std::size_t length) {
    static const std::vector<std::string> kRelationalPieces = {
        "1",        "0",    "2",     "7",      "(1)",      "(0)",   "(2)",  "((1))",  "not ",
        " and ",    " or ", " xor ", " eqv ",  "not",      "and",   "or",   "xor",    "Eqv",
        "<",        ">",    "=",     "<>",     "<=",       ">=",    "=<",   "=>",     "|",
        "(",        ")",    "+",     "-",      "*",        "/",     "^",    "sin(1)", "abs(",
        "int(2.5)", "a",    "x",     "E",      "1E2",      "\x03",  "\x01", "--",     "(1<2)",
        "not(",     "3.5",  " ",     "1 and ", "not not ", "(0)or", "1<",   "(2)>",   "&f",
    };
    return PiecesInRuns(generator, kRelationalPieces, length, 4, 40);
}

TEST(Differential, LongTermsMatchTheReferenceAlgorithm) {
    const abacor::Edition* editions[] = {
        &abacor::FullEdition(), &abacor::Edition301(), &abacor::Edition201()};
    std::mt19937 generator(1213);
    int mismatches = 0;
    for (int index = 0; index < 400 && mismatches < 5; ++index) {
        const std::string term = LongRelationalTerm(generator, 520 + generator() % 900);
        for (const abacor::Edition* edition : editions)
            mismatches += ExpectSameAnswers(term, *edition) ? 0 : 1;
    }
}

// Short terms of comparisons and logical words, which the token rounds take on up to 64
// characters: against the text rounds and the reference, with the professional level on and off.
TEST(Differential, ShortRelationalTermsMatchTheReferenceAlgorithm) {
    std::mt19937 generator(1215);
    int mismatches = 0;
    for (int index = 0; index < 20000 && mismatches < 5; ++index) {
        std::string term = LongRelationalTerm(generator, 3 + generator() % 50);
        if (term.size() > 62) term.resize(62);
        mismatches += ExpectSameAnswers(term, abacor::FullEdition(), false, index % 5 == 0) ? 0 : 1;
    }
}

// A minus sign in front of a function word whose group cannot go yet: the text takes the sign as
// the comparison's operand where the word's first letter is no operand character.
TEST(Differential, MinusBeforeAWordBehindAComparisonMatchesTheReferenceAlgorithm) {
    for (const char* term : {" 2-1<-int(<0^0000",
                             "1<-sin(<0)",
                             "1>=-sqr(*)",
                             "1<-abs(<0)",
                             "1=-fac(<0)",
                             "1<-int(2)",
                             "1<-(2)+(3)<-(4)",
                             "2>-sqr(<0)<1"}) {
        for (const abacor::Edition* edition : EveryEdition()) ExpectSameAnswers(term, *edition);
    }
}

// Long terms of operators and groups, where each level looks only at what changed, at the
// first occurrence that grows its level string and at the guarded operation that ended it last
// time: runs of powers, products and quotients that reduce one a round, with guards (a negative
// exponent, 0^0, a divisor of 0) and letters that hold them up, in every edition.
std::string LongArithmeticTerm(std::mt19937& generator, std::size_t length) {
    static const std::vector<std::string> kArithmeticPieces = {
        "1",    "2",    "0",     "3.5",    "1E2",    "-1",     "P",    "x",     "50%",   "&h1f",
        "^",    "^",    "*",     "/",      "#",      "+",      "-",    ":",     "(",     ")",
        "(1)",  "(2)^", "^-1",   "/0",     "0^0",    "1^",     "2^",   "*2/",   "/2*",   "1*1/",
        "2^1/", "(1)^", "sin(",  "--",     "var(1)", "var(2)", "*-",   "^2^",   "(-1)^", "7#2",
        "7#0",  "1^1^", "x^",    "^x",     "1+1*",   "1/1*",   "((1)", "(1))^", "*2^",   "E",
        "(x)",  "+(x)", "(1)^x", "sin(x)", "(0)<",   "not ",
    };
    return PiecesInRuns(generator, kArithmeticPieces, length, 3, 60);
}

TEST(Differential, LongArithmeticTermsMatchTheReferenceAlgorithm) {
    const auto editions = EveryEdition();
    std::vector<std::string> variables(32);
    variables[1] = "2";
    variables[2] = "1^";
    std::mt19937 generator(1214);
    int mismatches = 0;
    for (int index = 0; index < 300 && mismatches < 5; ++index) {
        const std::string term = LongArithmeticTerm(generator, 200 + generator() % 1200);
        for (const abacor::Edition* edition : editions)
            mismatches += ExpectSameAnswers(term, *edition, false, false, variables, 32) ? 0 : 1;
    }
}

// Terms whose rounds grow one operand by a digit or two each round, next to logical words,
// comparisons and groups, or hold long runs of digits from the start: the passes step over those
// runs eight digits at a time, from either end and across the term's gap, in every edition.
TEST(Differential, GrowingOperandsMatchTheReferenceAlgorithm) {
    const auto editions = EveryEdition();
    static const std::vector<std::string> kGrowingPieces = {
        "(0)not", "(1not", "not",       "not ", "(1)not",   "(",         ")",
        "<x",     "+(x)",  "*x",        "1",    "0",        "123456789", "9876543210",
        "<",      "=",     " and ",     "xor",  "(1)",      "^",         "+",
        "-",      "x",     "&h1",       "E",    "1E3",      ".5",        "00000000",
        "%",      "!",     "not(1not(", "<1",   "(1<1)or1", "sin(1)",    "11111111<",
    };
    std::mt19937 generator(1216);
    int mismatches = 0;
    for (int index = 0; index < 300 && mismatches < 5; ++index) {
        const std::string term =
            PiecesInRuns(generator, kGrowingPieces, 40 + generator() % 600, 2, 70);
        for (const abacor::Edition* edition : editions)
            mismatches += ExpectSameAnswers(term, *edition) ? 0 : 1;
    }
    // The shapes that grow the longest operands, whole.
    const auto repeat = [](std::string_view piece, std::size_t count) {
        std::string text;
        for (std::size_t index = 0; index < count; ++index) text += piece;
        return text;
    };
    // Past 128 digits a grown operand with no comparison beside it is no longer taken in whole;
    // the comparisons in front of it and behind it, the function words and the powers around
    // the groups are the neighbours that must still see it whole.
    for (const std::size_t count : {7, 8, 9, 63, 64, 65, 150, 400}) {
        const std::string shapes[] = {
            repeat("(1not", count) + "1" + repeat(")", count),
            repeat("(", count) + "1" + repeat("not1)", count),
            repeat("(0)not", count) + "1" + repeat("<x", count),
            repeat("(0)not", count) + "1" + repeat("+(x)", count),
            repeat("not ", count) + "1" + repeat("+(1)^x", count),
            "(" + repeat("12345678", count) + ")<" + repeat("9", count) + " and 1",
            "5<" + repeat("(0)not", count) + "1",
            "5<" + repeat("(0)not", count) + "1<x",
            repeat("(0)not", count) + "1<" + repeat("9", count),
            repeat("(0)not", count) + "1>0 and 1",
            repeat("(1not", count) + "1" + repeat(")", count) + "<" + repeat("1", count),
            "abs(" + repeat("(1not", count) + "1" + repeat(")", count + 1),
            repeat("(1not", count) + "1" + repeat(")^1", count),
            repeat("(", count) + "1" + repeat("not1)", count) + "=1",
        };
        for (const std::string& term : shapes)
            for (const abacor::Edition* edition : editions)
                mismatches += ExpectSameAnswers(term, *edition) ? 0 : 1;
    }
}

// A front that reduces a little each round ahead of a back that changes far from it in the same
// rounds: the relational pass looks at the two changed parts one by one, and at everything when
// its reductions come near a part's edge. Random fronts, backs and middles, in every edition.
TEST(Differential, TwoChangesFarApartMatchTheReferenceAlgorithm) {
    const auto editions = EveryEdition();
    static const std::vector<std::string> kFronts = {
        "not ",
        "(0)not",
        "1=",
        "(1)<",
        "1 and ",
        "1^",
        "(1)+",
        "not",
        "1<>",
        "(1<2)or",
    };
    static const std::vector<std::string> kBacks = {
        "+(1)^x",
        "<x",
        "+(x)",
        " and x",
        "+(1<2)",
        "(0)or",
        "+(1)",
        ">(1)",
        "=(0)",
        "xor(1)",
        "<=(2)",
        "*x",
        "+(1)<",
        "+not(0)",
    };
    static const std::vector<std::string> kMiddles = {"1", "0", "(1)", "x", "1<", "not 1", "2>=1"};
    std::mt19937 generator(1218);
    int mismatches = 0;
    for (int index = 0; index < 240 && mismatches < 5; ++index) {
        const std::string& front = kFronts[generator() % kFronts.size()];
        const std::string& back = kBacks[generator() % kBacks.size()];
        std::string term;
        for (std::size_t count = 60 + generator() % 200; count > 0; --count) term += front;
        term += kMiddles[generator() % kMiddles.size()];
        for (std::size_t count = 60 + generator() % 200; count > 0; --count) {
            // Now and then a piece of another back, which the rounds reach at another time.
            term += generator() % 16 == 0 ? kBacks[generator() % kBacks.size()] : back;
        }
        for (const abacor::Edition* edition : editions)
            mismatches += ExpectSameAnswers(term, *edition) ? 0 : 1;
    }
}

// Random numbers through every operator and function: the engine's quick number text and number
// reading against the reference's general conversions, at every magnitude and near every
// rounding boundary of the fifteenth digit.
std::string RandomNumber(std::mt19937& generator) {
    std::string number;
    const int digits = 1 + static_cast<int>(generator() % 20);
    const int point = static_cast<int>(generator() % (digits + 2));
    for (int index = 0; index < digits; ++index) {
        if (index == point) number += '.';
        // Runs of nines and zeros make the carries and the ties.
        const unsigned kind = generator() % 4;
        number += kind == 0 ? '9' : kind == 1 ? '0' : static_cast<char>('0' + generator() % 10);
    }
    if (generator() % 3 == 0) {
        number += 'E';
        if (generator() % 2 == 0) number += '-';
        number += std::to_string(generator() % 340);
    }
    return number;
}

TEST(Differential, NumbersMatchTheReferenceAlgorithm) {
    const abacor::Edition* editions[] = {&abacor::FullEdition(), &abacor::Edition301()};
    constexpr const char* kOperators[] = {"+", "-", "*", "/", "^", "#", "<", "="};
    constexpr const char* kFunctions[] = {"",
                                          "sin",
                                          "cos",
                                          "tan",
                                          "atn",
                                          "log",
                                          "sqr",
                                          "int",
                                          "fix",
                                          "frc",
                                          "abs",
                                          "cnt",
                                          "hex",
                                          "fac"};
    std::mt19937 generator(151213);
    int mismatches = 0;
    for (int index = 0; index < 20000 && mismatches < 10; ++index) {
        const char* function = kFunctions[generator() % std::size(kFunctions)];
        std::string term = std::string(function) + "(" + RandomNumber(generator) + ")";
        if (generator() % 2 == 0)
            term += std::string(kOperators[generator() % std::size(kOperators)]) +
                    RandomNumber(generator);
        for (const abacor::Edition* edition : editions)
            mismatches += ExpectSameAnswers(term, *edition) ? 0 : 1;
    }
}

// A written number raises the overflow only where it is read: the largest double is written
// with its 15 digits rounded up, beyond the range, and stands as the result where nothing reads
// it again. In the full edition the enclosing group reads the value of a reduced term.
TEST(Differential, AWrittenNumberBeyondTheRangeRaisesNothingUntilRead) {
    struct Case {
        const char* term;
        const char* full;
        const char* earlier;  // the other three editions
    };
    constexpr Case kCases[] = {
        {"1.7976931348623157E308", "1.79769313486232E308", "1.7976931348623157E308"},
        {"(1.7976931348623157E308)", "Overflow", "1.7976931348623157E308"},
        {"-1.7976931348623157E308", "-1.79769313486232E308", "-1.7976931348623157E308"},
        {"1.7976931348623157E308+0", "Overflow", "1.79769313486232E308"},
        {"0+1.7976931348623157E308", "Overflow", "1.79769313486232E308"},
        {"-1.7976931348623157E308-0", "Overflow", "-1.79769313486232E308"},
        {"1.7976931348623157E308*1", "Overflow", "1.79769313486232E308"},
        {"1.7976931348623157E308+0+0", "Overflow", "Overflow"},
        {"1.7976931348623157E308*10", "Overflow", "Overflow"},
    };
    for (const Case& c : kCases) {
        for (const abacor::Edition* edition : EveryEdition()) {
            const char* expected = edition == &abacor::FullEdition() ? c.full : c.earlier;
            EXPECT_EQ(abacor::Calculate(c.term, false, false, *edition), expected)
                << c.term << " in edition " << edition->name;
            ExpectSameAnswers(c.term, *edition);
        }
    }
}

// Every number at the edge of a range, alone and in the operations, functions and comparisons
// that read it, and then at random in terms of such numbers, in every edition.
TEST(Differential, EdgeNumbersMatchTheReferenceAlgorithm) {
    const std::vector<std::string> numbers = abacor::testing::EdgeNumberTexts();
    // "@" stands for the number.
    static const std::vector<std::string> kShapes = {
        "@",      "@+0",    "0+@",    "@-0",    "-@",      "@*1",    "@/1",    "@*10",    "@/10",
        "@^1",    "@^2",    "@^0.5",  "@-@",    "@/@",     "@#3",    "7#@",    "(@)",     "-(@)",
        "(@)^2",  "(@)+0",  "sin(@)", "int(@)", "fix(@)",  "frc(@)", "abs(@)", "sgn(@)",  "sqr(@)",
        "log(@)", "hex(@)", "cnt(@)", "fac(@)", "@<@",     "@=0",    "@>1",    "@ and 1", "not @",
        "var(@)", "@E1",    "-@+@",   "2*@+0",  "@+1E308", "(@)^-1"};
    int mismatches = 0;
    for (const std::string& number : numbers) {
        for (const std::string& pattern : kShapes) {
            std::string term;
            for (const char c : pattern)
                if (c == '@')
                    term += number;
                else
                    term += c;
            for (const abacor::Edition* edition : EveryEdition())
                mismatches += ExpectSameAnswers(term, *edition) ? 0 : 1;
            if (mismatches >= 10) return;
        }
    }
    std::mt19937 generator(141226);
    constexpr std::string_view kJoins[] = {"+",
                                           "-",
                                           "*",
                                           "/",
                                           "^",
                                           "#",
                                           "<",
                                           "=",
                                           " and ",
                                           ")",
                                           "(",
                                           "-(",
                                           "sin(",
                                           "int(",
                                           "+-",
                                           "*-"};
    for (int index = 0; index < 20000 && mismatches < 10; ++index) {
        std::string term = numbers[generator() % numbers.size()];
        for (int count = static_cast<int>(generator() % 5); count > 0; --count)
            term.append(kJoins[generator() % std::size(kJoins)])
                .append(numbers[generator() % numbers.size()]);
        mismatches += ExpectSameAnswers(term, *EveryEdition()[generator() % 4]) ? 0 : 1;
    }
}

// The fuzz targets meet the same edge numbers through their dictionary.
TEST(Differential, TheFuzzDictionaryHoldsEveryEdgeNumber) {
    std::ifstream dictionary(ABACOR_ENGINE_FUZZ_DICTIONARY);
    ASSERT_TRUE(dictionary) << ABACOR_ENGINE_FUZZ_DICTIONARY;
    std::set<std::string> entries;
    for (std::string line; std::getline(dictionary, line);) entries.insert(line);
    for (const std::string& number : abacor::testing::EdgeNumberTexts())
        EXPECT_TRUE(entries.contains('"' + number + '"')) << number;
}

// Terms of numbers, operators, parentheses and function words, the kind the token rounds take
// on: every one must give the reference's text, and most must be taken by the token rounds, or
// this set would prove nothing about them. They are built as operands between operators, with a
// piece of another kind now and then.
void AppendNumberOperand(std::mt19937& generator, std::string& term, int depth) {
    static const std::vector<std::string> kNumbers = {
        "0",      "1",     "2",    "3",       "7",      "10",   "0.5",          "3.5",
        ".5",     "1.5",   "2.50", "1E3",     "1E-5",   "1E20", "-1",           "99999",
        "0.25",   "1E300", "-0.5", "1.23",    "170",    "4",    "(1.5)",        "(-2)",
        "(-1.5)", "(0)",   "(2)",  "(-0.25)", "1E-300", "2E5",  "123456789012", "0.1"};
    static const std::vector<std::string> kPrefixes = {"(",
                                                       "-(",
                                                       "sin(",
                                                       "cos(",
                                                       "tan(",
                                                       "atn(",
                                                       "log(",
                                                       "sqr(",
                                                       "abs(",
                                                       "int(",
                                                       "fix(",
                                                       "frc(",
                                                       "sgn(",
                                                       "cnt(",
                                                       "fac(",
                                                       "-abs(",
                                                       "-sqr(",
                                                       "-sin("};
    const auto kind = generator() % 5;
    if (depth < 4 && kind < 2) {
        term += kPrefixes[generator() % kPrefixes.size()];
        AppendNumberOperand(generator, term, depth + 1);
        for (int count = static_cast<int>(generator() % 3); count > 0; --count) {
            term += "+-*/^#"[generator() % 6];
            AppendNumberOperand(generator, term, depth + 1);
        }
        term += ')';
        if (generator() % 4 == 0) {
            static const std::vector<std::string> kPowers = {
                "^2", "^3", "^0.5", "^-1", "^0", "^(2)"};
            term += kPowers[generator() % kPowers.size()];
        }
        return;
    }
    term += kNumbers[generator() % kNumbers.size()];
}

std::string RandomNumberTerm(std::mt19937& generator) {
    static const std::vector<std::string> kOther = {
        "(", ")", "--", "x", "P", "%", "!", "+", "E", " "};
    std::string term;
    AppendNumberOperand(generator, term, 0);
    for (int count = static_cast<int>(generator() % 6); count > 0; --count) {
        term += "+-*/^#"[generator() % 6];
        if (generator() % 12 == 0) term += kOther[generator() % kOther.size()];
        AppendNumberOperand(generator, term, 0);
    }
    return term;
}

// Whether the token rounds take the term on, rather than leaving it to the rounds over the text.
bool TakenByTokenRounds(const std::string& term, const abacor::Edition& edition) {
    std::string prepared;
    abacor::detail::PrepareTermInto(prepared, term, edition);
    if (prepared.empty()) return false;
    abacor::detail::EncloseTerm(prepared, edition);
    abacor::detail::BalanceParentheses(prepared, edition);
    abacor::detail::Scratch scratch;
    abacor::detail::EvaluationContext context(edition, false, {}, 0, scratch);
    std::string result;
    try {
        return abacor::detail::ReduceAsTokens(prepared, context, result);
    } catch (const abacor::detail::RuntimeError&) {
        return true;  // worked out to its error
    }
}

// The switch takes every term from the token rounds, on its own thread only and for as long as
// it lives; switches nest.
TEST(Differential, TokenRoundsOffLeavesEveryTermToTheText) {
    const abacor::Edition& edition = abacor::FullEdition();
    for (const char* term : {"1+2*3", "sin(0.5)^2-(2)^-1", "-(-(2))"}) {
        EXPECT_TRUE(TakenByTokenRounds(term, edition)) << term;
        {
            const abacor::detail::TokenRoundsOff off;
            EXPECT_FALSE(TakenByTokenRounds(term, edition)) << term;
            {
                const abacor::detail::TokenRoundsOff again;
                EXPECT_FALSE(TakenByTokenRounds(term, edition)) << term;
            }
            EXPECT_FALSE(TakenByTokenRounds(term, edition)) << term;
            bool takenElsewhere = false;
            std::thread([&] { takenElsewhere = TakenByTokenRounds(term, edition); }).join();
            EXPECT_TRUE(takenElsewhere) << term;
        }
        EXPECT_TRUE(TakenByTokenRounds(term, edition)) << term;
    }
}

// A term typed with a parenthesis still open, or closed once too often, is balanced before the
// token rounds take it on; they give the reference's text.
TEST(Differential, UnbalancedTermsAreTakenOnceBalanced) {
    const abacor::Edition& edition = abacor::FullEdition();
    for (const char* term : {"(1+2*3", "((2)^2", "sin(0.5", "-(2", "1+2)*3", "2*(3+4))"}) {
        EXPECT_TRUE(TakenByTokenRounds(term, edition)) << term;
        ExpectSameAnswers(term, edition);
    }
}

TEST(Differential, NumberTermsMatchTheReferenceAlgorithm) {
    const abacor::Edition& edition = abacor::FullEdition();
    // Where the list and the text could part: a group that closes the enclosing parenthesis
    // early, minus signs joining values, powers behind groups, functions that decline.
    for (const char* term : {"0]-frc(2",
                             "(1)+(2)",
                             "-(-(2))",
                             "-(-2)^2",
                             "-sgn(-5)^2",
                             "(2)^3^2",
                             "(2)^(3)",
                             "(2)^-1",
                             "(-8)^0.5",
                             "-abs(-3)*-(2)",
                             "sqr(-1)+2",
                             "2/3*4/5",
                             "7#4*2+9/7#4",
                             "fac(5)+fac(170)",
                             "cnt(40000)",
                             "1E300*1E300"})
        ExpectSameAnswers(term, edition);
    std::mt19937 generator(131226);
    int mismatches = 0;
    int taken = 0;
    constexpr int kTerms = 60000;
    for (int index = 0; index < kTerms && mismatches < 10; ++index) {
        const std::string term = RandomNumberTerm(generator);
        mismatches += ExpectSameAnswers(term, edition) ? 0 : 1;

        taken += TakenByTokenRounds(term, edition) ? 1 : 0;
    }
    EXPECT_GT(taken, kTerms / 2);
}

// Long terms of the same kind, where the token rounds look only at what changed since they last
// looked: chains that reduce one group or operator a round, at every distance from the changes.
TEST(Differential, LongNumberTermsMatchTheReferenceAlgorithm) {
    static const std::vector<std::string> kRuns = {"(1)+",
                                                   "(2)*",
                                                   "-(1)+",
                                                   "1+",
                                                   "2*",
                                                   "3/",
                                                   "(1.5)+-",
                                                   "sin(1)+",
                                                   "(2)^2+",
                                                   "7#",
                                                   "((1))+",
                                                   "abs(-1)*",
                                                   "(0.5)*(3)+",
                                                   "-sqr(4)/",
                                                   "(3)^-1+",
                                                   "1+2*3-4/",
                                                   "2^0.5*"};
    static const std::vector<std::string> kOperands = {
        "1", "2", "0.5", "(1)", "(-2)", "sin(1)", "-(3)", "(4)^2", "1E-5", "cos(0)", "3.25"};
    const abacor::Edition& edition = abacor::FullEdition();
    std::mt19937 generator(1312);
    int mismatches = 0;
    int taken = 0;
    for (int index = 0; index < 300 && mismatches < 5; ++index) {
        std::string term;
        const std::size_t length = 200 + generator() % 2500;
        while (term.size() < length) {
            const auto kind = generator() % 4;
            if (kind == 0) {
                const std::string& run = kRuns[generator() % kRuns.size()];
                for (int repeat = 1 + static_cast<int>(generator() % 60); repeat > 0; --repeat)
                    term += run;
            } else if (kind == 1) {
                // Deep nesting around one operand.
                const int depth = 1 + static_cast<int>(generator() % 40);
                term += std::string(static_cast<std::size_t>(depth), '(') +
                        kOperands[generator() % kOperands.size()] +
                        std::string(static_cast<std::size_t>(depth), ')') + "+";
            } else {
                term += kOperands[generator() % kOperands.size()];
                term += "+-*/^#"[generator() % 6];
            }
        }
        term += kOperands[generator() % kOperands.size()];
        mismatches += ExpectSameAnswers(term, edition) ? 0 : 1;
        taken += TakenByTokenRounds(term, edition) ? 1 : 0;
    }
    EXPECT_GT(taken, 100);
}

}  // namespace

// The entry for callers that want values (the plotter) gives Evaluate's text, in a text kept
// from call to call, and the value that text reads as, to the bit: number terms the token rounds
// take, terms of every kind the text rounds take, console answers and error texts.
TEST(Differential, ValueEntryGivesTheTextAndTheValueItReadsAs) {
    std::mt19937 generator(20261214);
    std::vector<std::string> variables(32);
    variables[1] = "-2.5";
    std::string result = "a text a former call left, longer than any short result";
    int mismatches = 0;
    for (int index = 0; index < 20000 && mismatches < 10; ++index) {
        const std::string term =
            index % 2 == 0 ? RandomNumberTerm(generator) : RandomTerm(generator);
        for (const abacor::Edition* edition : EveryEdition()) {
            const bool basicOnly = index % 5 == 0;
            const double value =
                abacor::EvaluateValue(result, term, basicOnly, variables, 32, *edition);
            const std::string text =
                abacor::Evaluate(term, false, basicOnly, variables, 32, *edition);
            const double read = abacor::ReadNumber(text);
            if (result == text &&
                std::bit_cast<std::uint64_t>(value) == std::bit_cast<std::uint64_t>(read))
                continue;
            ADD_FAILURE() << "term \"" << term << "\" edition " << edition->name << ": \"" << result
                          << "\" " << value << ", Evaluate \"" << text << "\" " << read;
            ++mismatches;
        }
    }
}
