/*
 * Checks ReadCommandLine and OptionsHelp against the one option table kTable. Read flattens a
 * parsed CommandLine into "name=value" texts and then "operand X" texts, so a whole command line
 * can be compared as one vector. The cases cover the forms a value can take, the "--" end marker,
 * single-dash words under both DashWords modes, the messages OptionsError carries, and the layout
 * of the help text.
 */
#include "abacor/common/options.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace abacor {
namespace {

// Repeatable lets "value" be given more than once, Missing gives edition its "needs ..." wording,
// and Letter adds "-h" as a short form, as the cases below expect; a "\n" in a help text starts an
// indented second help line.
constexpr auto kTable = std::to_array<OptionSpec>({
    {"entry", "NAME", "the entry to check"},
    OptionSpec("value", "LINE=TEXT", "a value for a line,\nas the dialog takes it").Repeatable(),
    OptionSpec("edition", "NAME", "the engine").Missing("an edition name"),
    {"json", {}, "JSON lines"},
    OptionSpec("help", {}, "show this help and exit").Letter('h'),
});

// The command line as text: each option and its value, then the operands.
std::vector<std::string> Read(const std::vector<std::string_view>& words,
                              DashWords dashWords = DashWords::Options) {
    const CommandLine line = ReadCommandLine(kTable, words, dashWords);
    std::vector<std::string> read;
    // Options come first in the order given, then operands, so the words {"a", "--json"} read as
    // {"json=", "operand a"}.
    for (const CommandLine::Given& given : line.options)
        read.push_back(std::string(given.option->name) + "=" + given.value);
    for (const std::string& operand : line.operands) read.push_back("operand " + operand);
    return read;
}

TEST(OptionsTest, ReadsOptionsWithTheirValuesInOrder) {
    using Words = std::vector<std::string_view>;
    using Read_ = std::vector<std::string>;
    const std::vector<std::pair<Words, Read_>> cases = {
        {{"--entry", "Sum", "file"}, {"entry=Sum", "operand file"}},
        {{"--entry=Sum", "file"}, {"entry=Sum", "operand file"}},
        {{"--entry="}, {"entry="}},  // an empty value is a value
        // The value of "--x=v" runs to the end of the word, "=" included.
        {{"--value=0=3", "--value", "1=4"}, {"value=0=3", "value=1=4"}},
        // A value may begin with a minus.
        {{"--entry", "-x", "--json"}, {"entry=-x", "json="}},
        {{"-h", "--help", "--json", "--json"}, {"help=", "help=", "json=", "json="}},
        // Options stand anywhere; "--" ends them; "-" is an operand.
        {{"a", "--json", "-", "--", "--json", "-h"},
         {"json=", "operand a", "operand -", "operand --json", "operand -h"}},
        {{}, {}},
    };
    for (const auto& [words, read] : cases) EXPECT_EQ(Read(words), read) << words.size();

    // Value gives nullopt for an option that was not given; Values keeps a repeatable option's
    // values in order, whether "--value X" or "--value=X" gave them.
    const CommandLine line = ReadCommandLine(
        kTable,
        std::vector<std::string_view>{"--value", "0=1", "--entry", "E", "--value=2=3"},
        DashWords::Options);
    EXPECT_TRUE(line.Has("entry"));
    EXPECT_FALSE(line.Has("json"));
    EXPECT_EQ(line.Value("entry"), "E");
    EXPECT_EQ(line.Value("edition"), std::nullopt);
    EXPECT_EQ(line.Values("value"), (std::vector<std::string>{"0=1", "2=3"}));
}

TEST(OptionsTest, SingleDashWordsAreTermsWhereTheProgramSaysSo) {
    // In this mode "-2^2" and "-x" become operands, yet "-h" still reads as help.
    EXPECT_EQ(Read({"-2^2", "-h", "-x", "--json"}, DashWords::Operands),
              (std::vector<std::string>{"help=", "json=", "operand -2^2", "operand -x"}));
}

TEST(OptionsTest, SaysWhatIsWrongWithACommandLine) {
    // Each line of words must throw OptionsError with exactly this text; a "=value" is left out of
    // the unknown name, and a repeat with an empty value still counts as a repeat.
    const std::vector<std::pair<std::vector<std::string_view>, std::string>> cases = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--bogus=1"}, "unknown option '--bogus'"},
        {{"--ent", "x"}, "unknown option '--ent'"},  // no abbreviations
        {{"-x"}, "unknown option '-x'"},
        {{"-hh"}, "unknown option '-hh'"},
        {{"--entry"}, "--entry needs a value"},
        {{"x", "--edition"}, "--edition needs an edition name"},
        {{"--json=yes"}, "--json takes no value"},
        {{"--entry", "a", "--entry", "b"}, "--entry can be given only once"},
        {{"--entry=a", "--entry="}, "--entry can be given only once"},
    };
    for (const auto& [words, message] : cases) {
        try {
            ReadCommandLine(kTable, words, DashWords::Options);
            // Reached only if nothing was thrown.
            ADD_FAILURE() << "no error for " << message;
        } catch (const OptionsError& error) {
            EXPECT_EQ(error.what(), message);
        }
    }
}

TEST(OptionsTest, WritesTheUsageTextFromTheTable) {
    // Help texts line up two blanks past the widest "--name PLACEHOLDER", here "--value
    // LINE=TEXT", and the second argument becomes a last "--" row.
    EXPECT_EQ(OptionsHelp(kTable, "every later word is an operand"),
              "  --entry NAME       the entry to check\n"
              "  --value LINE=TEXT  a value for a line,\n"
              "                     as the dialog takes it\n"
              "  --edition NAME     the engine\n"
              "  --json             JSON lines\n"
              "  --help, -h         show this help and exit\n"
              "  --                 every later word is an operand\n");
    // Without that argument there is no "--" row, and the column fits the one remaining row.
    EXPECT_EQ(OptionsHelp(std::span(kTable).subspan(3, 1)), "  --json  JSON lines\n");
}

}  // namespace
}  // namespace abacor
