// Console words: the whole input, trimmed and upper-cased, is compared with the command keys and
// answered with a fixed text instead of being evaluated.

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "abacor/engine.h"
#include "case_table.h"
#include "edition.h"

namespace {

using abacor::Calculate;
using abacor::Evaluate;

using abacor::test::Case;
// kVersion answers "version" and the empty input, and every console key when Calculate's second
// argument is true; kDisabled answers a row whose feature is off.
constexpr const char* kVersion = "Abacor 4 [beta 02]";
constexpr const char* kDisabled = "This feature is disabled";
// Kept exactly as the engine gives it, missing blanks included.
constexpr const char* kHelpHint = "Type \"example\"or\"help [<expression>] \"";

TEST(Console, Answers) {
    // Both flags are false here: the professional row lists no "var()" and the var and vld help
    // rows answer kDisabled, because Calculate passes the engine no variables.
    constexpr Case kCases[] = {
        {"basic", "&0123456789abcdef-.,E!%   P   +-*/#^()"},
        {"advanced", "log sqr int cnt abs frc fac rnd sgn sin cos tan atn vld"},
        {"professional", "< <= = => > <> and or xor eqv not"},  // no variables through Calculate
        {"example", "Just enter your term (e.g. 1+1+2*3/4)"},
        {"help example", "Just enter your term (e.g. 1+1+2*3/4)"},
        {"help", kHelpHint},
        {"?", kHelpHint},
        {"/?", kHelpHint},
        {"help &", "hex values; must not use E..."},
        {"help p", "pi (3.1415926536)"},
        {"help e", "Exponent (*10^x); Not supported for hex values"},
        {"help +", "Addition"},
        {"help -", "Substraction."},
        {"help *", "Multiplication"},
        {"help /", "Division"},
        {"help #", "Returns the remainder of an integer division"},
        {"help ^", "Exponentiation"},
        {"help %", "Indicates a percent value"},
        {"help abs", "Returns the absolute value"},
        {"help atn", "Returns the arctangent of an angle given in radians"},
        {"help cos", "Returns the cosine of an angle given in radians"},
        {"help !", "Returns the faculty"},
        {"help fac", "Returns the faculty"},
        {"help sin", "Returns the sine of an angle given in radians"},
        {"help tan", "Returns the tangent of an angle given in radians"},
        {"help log", "Returns the natural logarithm"},
        {"help sqr", "Returns the square root"},
        {"help int", "Returns the largest integer less than or equal to your numeric-expression"},
        {"help cnt", "Converts to an integer by rounding the fractional part"},
        {"help fix", "Returns the truncated integer part"},
        {"help frc", "Returns the fractional part"},
        {"help rnd",
         "Returns a single-precision random number between 0 and your numeric-expression"},
        {"help sgn", "Indicates the sign of a numeric expression (-1,0,1)"},
        {"version", kVersion},
        {"", kVersion},
        {"help >", "If true, result is 1, otherwise 0"},
        {"help >=", "If true, result is 1, otherwise 0"},
        {"help =>", "If true, result is 1, otherwise 0"},
        {"help <", "If true, result is 1, otherwise 0"},
        {"help <=", "If true, result is 1, otherwise 0"},
        {"help =<", "If true, result is 1, otherwise 0"},
        {"help =", "If true, result is 1, otherwise 0"},
        {"help <>", "If true, result is 1, otherwise 0"},
        {"help and", "Returns 1 if both values are 1"},
        {"help or", "Returns 1 if any value is 1"},
        {"help xor", "Returns 1 if ONE! value is 1"},
        {"help eqv", "Returns 1 if values are equivalent"},
        {"help not", "NOT0 returns 1, NOT1 returns 0"},
        {"help var", kDisabled},  // Calculate passes no variables
        {"help vld", kDisabled},
    };
    for (const auto& [term, expected] : kCases) {
        SCOPED_TRACE(term);
        EXPECT_EQ(Calculate(term, false, false), expected);
    }
}

// The key is the trimmed input in upper case with exactly one blank after HELP; anything else is
// evaluated as a term.
TEST(Console, KeyMatching) {
    // Letter case and outer blanks are ignored, but other spacing or an unknown word means
    // evaluation; the evaluated forms show the engine rewriting letters, such as help into hElP,
    // and dropping blanks, so "help  sin" and "helpsin" give the same text.
    constexpr Case kCases[] = {
        {"Help Sin", "Returns the sine of an angle given in radians"},
        {"HELP SIN", "Returns the sine of an angle given in radians"},
        {"  help sin  ", "Returns the sine of an angle given in radians"},
        {"BaSiC", "&0123456789abcdef-.,E!%   P   +-*/#^()"},
        {"help  sin", "(hElPsin)"},  // two blanks: no key, evaluated
        {"help xyz", "(hElPxyz)"},
        {"help hex", "(hElPhEx)"},
        {"help |", "(hElP|)"},
        {"commands", "(commands)"},
        {"helpsin", "(hElPsin)"},
    };
    for (const auto& [term, expected] : kCases) {
        SCOPED_TRACE(term);
        EXPECT_EQ(Calculate(term, false, false), expected);
    }
}

TEST(Console, ProfessionalRowsWhenBasicOnly) {
    // With basic-only on, the professional overview and the help of its operators answer
    // kDisabled, while the advanced rows and their help still answer.
    constexpr Case kCases[] = {
        {"professional", kDisabled},
        {"help and", kDisabled},
        {"help <>", kDisabled},
        {"help not", kDisabled},
        {"advanced", "log sqr int cnt abs frc fac rnd sgn sin cos tan atn vld"},
        {"help sin", "Returns the sine of an angle given in radians"},
    };
    for (const auto& [term, expected] : kCases) {
        SCOPED_TRACE(term);
        EXPECT_EQ(Calculate(term, false, true), expected);
    }
}

TEST(Console, VariableRowsNeedVariables) {
    // Thirty-one empty variables, passed with the count 31: having a table is what adds "var()" to
    // the professional row and opens the var and vld help.
    const std::vector<std::string> table(31);
    constexpr Case kWithVariables[] = {
        {"professional", "< <= = => > <> and or xor eqv not var()"},
        {"help var", "Uses Variable according to result (0 if not set)"},
        {"help vld", "Required expression to be true. If false, Abacor returns ()"},
    };
    for (const auto& [term, expected] : kWithVariables) {
        SCOPED_TRACE(term);
        EXPECT_EQ(Evaluate(term, false, false, table, 31), expected);
        // Basic-only disables these rows even with a variable table.
        EXPECT_EQ(Evaluate(term, false, true, table, 31), kDisabled);
    }
}

TEST(Console, AnswerVersionOnlyReplacesEveryAnswer) {
    // Keys outside the Answers table, such as the maker words, and the empty input also give
    // kVersion, under both basic-only settings.
    for (const char* term : {"help",
                             "basic",
                             "copyright",
                             "email",
                             "homepage",
                             "help sin",
                             "professional",
                             "help var",
                             ""}) {
        SCOPED_TRACE(term);
        EXPECT_EQ(Calculate(term, true, false), kVersion);
        EXPECT_EQ(Calculate(term, true, true), kVersion);
    }
    // A term is still evaluated.
    EXPECT_EQ(Calculate("2+2", true, false), "4");
    // Two blanks after help make no key, so version-only mode leaves the evaluated term as
    // KeyMatching shows it.
    EXPECT_EQ(Calculate("help  sin", true, false), "(hElPsin)");
}

// Every key of every edition's console is a command: as it stands, in lower case, and with blanks
// around it.
TEST(Console, EveryKeyOfEveryEditionIsACommand) {
    // Walks the console tables of four editions; each key must give that edition's version text
    // under version-only mode, which an evaluated term would not.
    for (const abacor::Edition* edition : {&abacor::FullEdition(),
                                           &abacor::Edition301(),
                                           &abacor::Edition201(),
                                           &abacor::Edition101()}) {
        for (const auto& row : edition->console) {
            std::string lower(row.key);
            // ASCII-only lower-casing: 'A' to 'Z' move to 'a' to 'z' and every other byte stays,
            // so "HELP SIN" becomes "help sin".
            for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
            // The third form has two blanks in front and one behind, which the key matching trims.
            for (const std::string& term : {std::string(row.key), lower, "  " + lower + " "}) {
                SCOPED_TRACE(std::string(edition->name) + ": " + term);
                EXPECT_EQ(Calculate(term, true, false, *edition), edition->versionText);
            }
        }
    }
}

// The maker's texts are ours to choose; they must be answered, not evaluated.
TEST(Console, MakerTexts) {
    // The forms these words would take if evaluated; the test asks only that the answer is not
    // empty and differs from these and from kVersion, so any maker text passes.
    constexpr Case kEvaluatedForms[] = {
        {"copyright", "(coPyright)"},
        {"email", "(Email)"},
        {"homepage", "(homEPagE)"},
    };
    for (const auto& [term, evaluated] : kEvaluatedForms) {
        SCOPED_TRACE(term);
        const std::string answer = Calculate(term, false, false);
        EXPECT_FALSE(answer.empty());
        EXPECT_NE(answer, evaluated);
        EXPECT_NE(answer, kVersion);
        // Trailing blanks and the basic-only flag leave the answer unchanged.
        EXPECT_EQ(Calculate(std::string(term) + "  ", false, true), answer);
    }
    // The email answer must at least hold an "@".
    EXPECT_NE(Calculate("email", false, false).find('@'), std::string::npos);
}

}  // namespace
