// Each log entry written for one line of a script knows that line's number in the project file,
// both when the loader reports the line and when a run executes it, so that an editor or a tool
// tip can point at it. Entries about no one line have none.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "script_fakes.h"

namespace abacor::test {
namespace {

// A log entry's text and the project file line it names.
using Located = std::vector<std::pair<std::string, int>>;

class FileLinesTest : public ScriptTest {
protected:
    Located LocatedLog() const {
        Located located;
        for (const LogEntry& entry : session.Log().Entries())
            located.emplace_back(entry.text, entry.fileLine);
        return located;
    }
};

// Choose() puts the section's header on line 3 of the file, so the body starts on line 4.
constexpr char kBody[] =
    "ALIAS r\r\n"                // 4
    "/* only a comment\r\n"      // 5
    "\r\n"                       // 6
    "SET 'r'!=5\r\n"             // 7
    "Bogus\n"                    // 8, a lone LF ends a line too
    "DISPLAY 40,'r',R,!$\r\n"    // 9
    "DISPLAY 0,'r',R,!$ cm\r\n"  // 10
    "CIRCLE 0,0,'r',4\r\n"       // 11
    "LABEL 1,1,x\r\n"            // 12
    "SET var(40000)!=1\r\n"      // 13
    "ALIAS late\r\n";            // 14

TEST_F(FileLinesTest, LoadAndRunEntriesNameTheirLine) {
    ASSERT_TRUE(Choose(kBody));
    EXPECT_EQ(session.Snapshot().fileLines, (std::vector<int>{7, 9, 10, 11, 12, 13}));
    const Located expected = {
        {"Loading script \"S\"", 0},
        {"  Aliases: r", 4},
        {"  Unknown command: Bogus", 8},
        {"  Aliases: late", 14},
        // About the section, but it names the first ALIAS line that came too late.
        {"  Warning: Aliases should be at beginning", 14},
        {"  2 Aliases", 0},
        {"  8 script lines", 0},
        {"  Script uses graphics", 0},
        {"  Script loaded", 0},
        {"", 0},
        {"Executing script", 0},
        {"  Resetting variables", 0},
        {"  Set 'r' (var 0) to 5", 7},
        {"  Display: Invalid line (40), using 0 instead", 9},
        {"  Displaying: R: 5 (calculated)", 9},
        {"  Display: Line (0) overwritten", 10},
        {"  Displaying: R: 5 cm (calculated)", 10},
        {"  Drawing circle (0, 0)   [radius: 5, color: 4]", 11},
        {"  Unknown draw methode: LABEL 1,1,x", 12},
        {"  Set: Invalid index (40000), not set", 13},
        {"  Script executed", 0},
    };
    EXPECT_EQ(LocatedLog(), expected);

    // A run again after a value was entered writes its entries with the same lines.
    ASSERT_TRUE(session.EditValue(0, "7"));
    const Located& log = LocatedLog();
    ASSERT_EQ(log.size(), expected.size());
    EXPECT_EQ(log[12], (std::pair<std::string, int>{"  Set 'r' (var 0) to 5 (preValue: 7)", 7}));
    EXPECT_EQ(log[16], (std::pair<std::string, int>{"  Displaying: R: 7 cm (set)", 10}));
}

TEST_F(FileLinesTest, TheInfoScreenNamesNoLine) {
    ASSERT_TRUE(Choose(kBody));
    ASSERT_TRUE(session.SwitchMode({ModeEntry::Type::Info, ModeKind::Script, {}}, {}, {}));
    EXPECT_TRUE(session.Snapshot().fileLines.empty());
    ASSERT_FALSE(session.Log().Entries().empty());
    for (const LogEntry& entry : session.Log().Entries())
        EXPECT_EQ(entry.fileLine, 0) << entry.text;
}

}  // namespace
}  // namespace abacor::test
