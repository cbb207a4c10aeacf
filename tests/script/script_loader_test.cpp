#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "abacor/common/text.h"
#include "abacor/script/alias_table.h"
#include "script_fakes.h"

namespace abacor::test {
namespace {

using Log = std::vector<LogEntry>;
using Lines = std::vector<std::string>;

class ScriptLoaderTest : public ScriptTest {
protected:
    // Loads the section "S" holding `body`; the answer is whether it draws.
    std::optional<bool> Load(std::string_view body, std::string_view after = {}) {
        const std::string file =
            folder.Write("p.abk", "[S]\r\n" + std::string(body) + std::string(after));
        return session.LoadScript(file, "S");
    }

    // The project file line of the first log entry with this text; -1 when there is none.
    int FileLineOf(std::string_view text) const {
        for (const LogEntry& entry : session.Log().Entries())
            if (entry.text == text) return entry.fileLine;
        return -1;
    }
};

TEST_F(ScriptLoaderTest, StoresTheExampleAndWritesItsLoadLog) {
    ASSERT_EQ(Load(kCirclesScript), true);
    const Lines lines = session.Snapshot().lines;
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[0], "DEBUG");
    EXPECT_EQ(lines[1], "SET var(0)!=5");
    EXPECT_EQ(lines[2], "SET var(1)!=3.14159*var(0)^2");
    EXPECT_EQ(lines[6], "CIRCLE 0,0,var(0),4");
    EXPECT_EQ(session.Snapshot().aliases, (Lines{"'radius'", "'area'"}));
    EXPECT_TRUE(session.DebugBoxVisible());
    const Log expected = {
        {"Loading script \"S\"", LogCategory::Main},
        // The names as written, blanks before the comment included; the ALIAS line is line 2
        // of the file, under the section's header.
        {"  Aliases: radius, area           ", LogCategory::AliasSet, 2},
        {"  2 Aliases", LogCategory::AliasSet},
        {"  12 script lines", LogCategory::Generic},  // aliases and lines together
        {"  Script uses graphics", LogCategory::Display},
        {"  Script can be debugged", LogCategory::Generic},
        {"  Script loaded", LogCategory::Main},
        {"", LogCategory::Main},
    };
    EXPECT_EQ(session.Log().Entries(), expected);
    EXPECT_EQ(session.Snapshot().loadLogCount, expected.size());
}

TEST_F(ScriptLoaderTest, ChecksEachLine) {
    struct Case {
        const char* body;
        Lines lines;
        Lines aliases;
        Lines errors;  // the Errors entries of the load
    };
    const Case kCases[] = {
        // The word is taken before trimming: an indented line has an empty word.
        {"  SET var(0)!=1\r\n", {}, {}, {"  Unknown command: "}},
        {"set var(0)!=1  \r\n", {"set var(0)!=1"}, {}, {}},  // any letter case, stored as written
        {"Foo 1\r\nfOO\r\n", {}, {}, {"  Unknown command: Foo", "  Unknown command: fOO"}},
        {"SET\tvar(0)!=1\r\n", {}, {}, {"  Unknown command: SET\tvar(0)!=1"}},  // a tab is no blank
        {"/* only a comment\r\n   \r\n\r\n", {}, {}, {}},
        {"SET 1!=2 /* a comment */ SET\r\n", {"SET 1!=2"}, {}, {}},
        {"ALIAS\r\n", {}, {}, {}},
        {"alias a,,b , \r\nSET 'a','b'!=1\r\n", {"SET var(0),var(1)!=1"}, {"'a'", "'b'"}, {}},
        // Only the aliases declared above a line are replaced there.
        {"DISPLAY ,'b'\r\nALIAS b\r\nDISPLAY ,'b'\r\n",
         {"DISPLAY ,'b'", "DISPLAY ,var(0)"},
         {"'b'"},
         {"  Warning: Aliases should be at beginning"}},
        {"DEBUG\r\nALIAS x\r\n", {"DEBUG"}, {"'x'"}, {}},  // DEBUG does not make aliases late
        {"ALIAS R, r\r\nSET 'r'!='R'+'R '\r\n", {"SET var(1)!=var(0)+'R '"}, {"'R'", "'r'"}, {}},
        // Each alias in turn replaces every occurrence, left to right.
        {"ALIAS a\r\nSET ''a''!='a'a'\r\n", {"SET 'var(0)'!=var(0)a'"}, {"'a'"}, {}},
        {"SET 1!=2\r\n[\r\nSET 3!=4\r\n", {"SET 1!=2"}, {}, {}},  // any "[" line ends the script
        {"SET 1!=2\r\n  [Next]\r\nSET 3!=4\r\n", {"SET 1!=2"}, {}, {}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.body);
        ASSERT_TRUE(Load(c.body));
        EXPECT_EQ(session.Snapshot().lines, c.lines);
        EXPECT_EQ(session.Snapshot().aliases, c.aliases);
        EXPECT_EQ(LogOf(LogCategory::Errors), c.errors);
    }
}

TEST_F(ScriptLoaderTest, CountsAndFlagsWhatItLoaded) {
    ASSERT_EQ(Load("/* nothing\r\n"), false);
    EXPECT_EQ(LogOf(LogCategory::AliasSet), Lines{"  0 Aliases"});
    EXPECT_EQ(LogOf(LogCategory::Generic), Lines{"  0 script lines"});
    EXPECT_FALSE(session.DebugBoxVisible());

    for (const char* drawing :
         {"DRAW 1\r\n", "label 1,1,x\r\n", "FilledRectangle 1\r\n", "fnc\r\n"}) {
        SCOPED_TRACE(drawing);
        EXPECT_EQ(Load(drawing), true);
        EXPECT_EQ(LogOf(LogCategory::Display), Lines{"  Script uses graphics"});
    }
    EXPECT_EQ(Load("DISPLAY ,,x\r\nSET var(0)!=1\r\nDEBUG x\r\n"), false);
    EXPECT_TRUE(session.DebugBoxVisible());
}

TEST_F(ScriptLoaderTest, ReadsTheLastSectionToTheEndOfTheFile) {
    ASSERT_TRUE(Load("SET 1!=1\r\nSET 2!=2"));  // no line end after the last line
    EXPECT_EQ(session.Snapshot().lines, (Lines{"SET 1!=1", "SET 2!=2"}));
}

TEST_F(ScriptLoaderTest, AMissingSectionChangesNothing) {
    ASSERT_TRUE(Load(kCirclesScript));
    const Log log = session.Log().Entries();
    const std::string file = folder.Write("other.abk", "[T]\r\nSET 1!=1\r\n");
    EXPECT_EQ(session.LoadScript(file, "S"), std::nullopt);
    EXPECT_EQ(session.LoadScript(folder.PathOf("missing.abk"), "S"), std::nullopt);
    EXPECT_EQ(session.Snapshot().lines.size(), 10u);
    EXPECT_EQ(session.Log().Entries(), log);
    EXPECT_TRUE(session.DebugBoxVisible());
}

TEST_F(ScriptLoaderTest, StopsAtAFullLineTable) {
    std::string body;
    for (std::size_t i = 0; i < kMaxScriptLines - 1; ++i) body += "SET var(0)!=1\r\n";
    ASSERT_TRUE(Load(body, "ALIAS a\r\n"));
    EXPECT_EQ(session.Snapshot().lines.size(), kMaxScriptLines - 1);
    EXPECT_EQ(LogOf(LogCategory::Errors), Lines{"  Warning: Aliases should be at beginning"});
    // The warning names the late ALIAS line: the header, the lines before it, then it.
    EXPECT_EQ(FileLineOf("  Warning: Aliases should be at beginning"),
              static_cast<int>(kMaxScriptLines) + 1);

    // The table is full with the last line, so the load stops even though nothing follows.
    ASSERT_TRUE(Load(body + "SET var(1)!=2\r\n"));
    EXPECT_EQ(session.Snapshot().lines.size(), kMaxScriptLines);
    EXPECT_EQ(LogOf(LogCategory::Errors), Lines{"  Script to long"});
    EXPECT_EQ(LogOf(LogCategory::Generic), Lines{"  32767 script lines"});
    // It names the last line that fitted into the table.
    EXPECT_EQ(FileLineOf("  Script to long"), static_cast<int>(kMaxScriptLines) + 1);
    EXPECT_EQ(session.Snapshot().fileLines.back(), static_cast<int>(kMaxScriptLines) + 1);
}

// Replacing every alias in turn over the whole line, the slow and obvious way.
std::string ReplacedInTurn(std::string line, const std::vector<std::string>& quoted) {
    for (std::size_t i = 0; i < quoted.size(); ++i)
        line = ReplaceEachOnce(std::move(line), quoted[i], "var(" + std::to_string(i) + ")");
    return line;
}

TEST(AliasTableTest, ReplacesAsEveryAliasInTurnWould) {
    // Few letters and many quotes, so that names overlap, repeat and form anew after a
    // replacement (a name "var(0)" matches once 'x' became var(0) between two quotes).
    std::mt19937 random(12345);
    const std::string letters = "''''ab()0vr";
    const auto text = [&](std::size_t maximum) {
        std::string result;
        for (std::size_t n = random() % (maximum + 1); n > 0; --n)
            result += letters[random() % letters.size()];
        return result;
    };
    for (int round = 0; round < 20000; ++round) {
        AliasTable table;
        std::vector<std::string> quoted;
        for (std::size_t n = random() % 6; n > 0; --n) {
            const std::string name = round % 7 == 0 ? std::string("var(0)") : text(4);
            table.Add(name);
            quoted.push_back("'" + name + "'");
        }
        std::string line = text(24);
        const std::string expected = ReplacedInTurn(line, quoted);
        table.ReplaceReferences(line);
        ASSERT_EQ(line, expected) << "round " << round;
    }
}

}  // namespace
}  // namespace abacor::test
