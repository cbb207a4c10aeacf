#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "script_fakes.h"

namespace abacor::test {
namespace {

using Lines = std::vector<std::string>;

const std::string kSeparator(80, '-');
// What a bound line shows for a variable without a value (written apart: "??)" is a trigraph).
const std::string kUnknown(3, '?');

// A display line's head: the mark, then the label cut or padded to 15 characters.
std::string Head(char mark, const std::string& label) {
    std::string head = mark + label.substr(0, 15);
    head.resize(16, ' ');
    return head;
}

// Variables that hold a value, by number.
std::map<std::size_t, std::string> Values(std::span<const std::string> variables) {
    std::map<std::size_t, std::string> values;
    for (std::size_t k = 0; k < variables.size(); ++k)
        if (!variables[k].empty()) values[k] = variables[k];
    return values;
}

Lines WithEmptyLinesBefore(std::size_t count, const Lines& items) {
    Lines lines(count);
    lines.insert(lines.end(), items.begin(), items.end());
    return lines;
}

using ScriptExecutorTest = ScriptTest;

TEST_F(ScriptExecutorTest, ShowsDisplayLines) {
    struct Case {
        const char* body;
        Lines items;
        Lines errors;  // the run's Errors entries
    };
    const Case kCases[] = {
        {"DISPLAY ,,a\r\nDISPLAY ,,b\r\nDISPLAY 5,,c\r\n", {"a", "b", "", "", "", "c"}, {}},
        {"DISPLAY ,,a\r\nDISPLAY 0,,b\r\n", {"b"}, {"  Display: Line (0) overwritten"}},
        {"DISPLAY ,,a\r\nDISPLAY 40,,b\r\n",
         {"a", "b"},
         {"  Display: Invalid line (40), using 1 instead"}},
        {"DISPLAY -1,,a\r\n", {"a"}, {"  Display: Invalid line (-1), using 0 instead"}},
        {"DISPLAY 2.9,,a\r\n", {"", "", "a"}, {}},  // rounded down
        {"DISPLAY 1/0,,a\r\n", {"a"}, {}},          // an error result keeps the line
        {"DISPLAY version,,a\r\nDISPLAY ,,b\r\n", {"a", "b"}, {}},  // a text without a number is 0
        {"DISPLAY 3,-\r\nDISPLAY ,,a\r\nDISPLAY 1, - \r\n",
         {"", kSeparator, "", kSeparator, "a"},
         {}},
        // A quoted label may hold commas; what follows it up to the next comma is dropped.
        {"DISPLAY ,,\"a,b\"junk,tail\r\n", {"a,b"}, {}},
        {"DISPLAY ,,\"a,b\"junk\r\n", {"a,b"}, {}},
        {"DISPLAY ,var(0),\"x\"\r\n", {Head('(', "x") + ": )"}, {}},
        {"DISPLAY ,,\"\r\n", {"\""}, {}},  // a lone double quote stays
        {"DISPLAY\r\nDISPLAY ,,x\r\n", {"", "x"}, {}},
        {"DISPLAY 31,,a\r\nDISPLAY ,,b\r\n",
         WithEmptyLinesBefore(31, {"a", "b"}),
         {"  Display: Maximum reached;"}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.body);
        ASSERT_TRUE(Choose(c.body));
        EXPECT_EQ(list.items, c.items);
        EXPECT_EQ(LogOf(LogCategory::Errors), c.errors);
    }
}

TEST_F(ScriptExecutorTest, ShowsBoundValuesInTheirTemplate) {
    ASSERT_TRUE(
        Choose("ALIAS r\r\n"
               "SET var(3)!=7\r\n"
               "DISPLAY ,var(3),Seven,!$\r\n"
               "DISPLAY ,var(4),Empty,[!$ and !$]\r\n"
               "DISPLAY ,var(3),\"A rather long label\",\"no value, here\"\r\n"
               "DISPLAY ,var(3),Bare\r\n"
               "DISPLAY ,VAR(3),Upper case binds nothing,!$\r\n"
               "DISPLAY ,var(),Binds var(0),!$\r\n"
               "DISPLAY ,var(32),Out of range,!$\r\n"));
    const Lines expected = {
        Head('(', "Seven") + ": 7)",
        Head('(', "Empty") + ": [??? and ???])",
        Head('(', "A rather long label") + ": no value, here)",
        Head('(', "Bare") + ": )",
        "Upper case binds nothing",
        Head('(', "Binds var(0)") + ": " + kUnknown + ")",
        "Out of range",
    };
    EXPECT_EQ(list.items, expected);
    EXPECT_EQ(LogOf(LogCategory::Display),
              (Lines{"  Displaying: Seven: 7 (calculated)",
                     "  Displaying: Empty: [??? and ???]",
                     "  Displaying: A rather long label: no value, here (calculated)",
                     "  Displaying: Bare:  (calculated)",
                     "  Displaying: Upper case binds nothing",
                     "  Displaying: Binds var(0): ???",
                     "  Displaying: Out of range"}));
    EXPECT_EQ(session.Snapshot().bindings[0], 3);
    EXPECT_EQ(session.Snapshot().bindings[4], -1);
    EXPECT_EQ(session.Snapshot().bindings[5], 0);
}

TEST_F(ScriptExecutorTest, SetsVariables) {
    struct Case {
        const char* body;
        std::map<std::size_t, std::string> values;
        Lines log;  // the Alias/Set and Errors entries of the run
    };
    const Case kCases[] = {
        {"SET var(0),var(1)!=2+3\r\n", {{0, "5"}, {1, "5"}}, {"  Set 0 to 5", "  Set 1 to 5"}},
        {"SET var(0)=5\r\nSET var(0)!=\r\nSET var(0)!=1/0\r\n", {}, {}},
        {"SET var(0), var(1)!=1\r\n", {{0, "1"}}, {"  Set 0 to 1"}},  // " var(1)" is no target
        {"SET VaR(1+1)!=4\r\nSET var(2)!=4.0\r\nSET var(2)!=5\r\nSET var(2)!=4\r\n",
         {{2, "4"}},
         {"  Set 2 to 4",
          "  Set 2 to 4 (nothing changed)",
          "  Set 2 to 5 (preValue: 4)",
          "  Set 2 to 4 (preValue: 5)"}},
        {"SET var(40000)!=1\r\nSET var(-1)!=1\r\nSET var(1/0)!=1\r\nSET var(32767)!=1\r\n",
         {},
         {"  Set: Invalid index (40000), not set",
          "  Set: Invalid index (-1), not set",
          "  Set: Invalid index ((1/0)), not set",
          "  Set: Invalid index (32767), not set"}},
        // Halves go to the even neighbour; the name is the index as calculated.
        {"SET var(2.5),var(3.5)!=1\r\n",
         {{2, "1"}, {4, "1"}},
         {"  Set 2.5 to 1", "  Set 3.5 to 1"}},
        {"SET var(),x,var(version)!=1\r\n", {{0, "1"}}, {"  Set Abacor 4 [beta 02] to 1"}},
        {"ALIAS a\r\nSET 'a'!=1\r\nSET var(0)!='a'+1\r\n",
         {{0, "2"}},
         {"  Set 'a' (var 0) to 1", "  Set 'a' (var 0) to 2 (preValue: 1)"}},
        {"SET var(1)!=help\r\n", {{1, "Abacor 4 [beta 02]"}}, {"  Set 1 to Abacor 4 [beta 02]"}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.body);
        ASSERT_TRUE(Choose(c.body));
        EXPECT_EQ(Values(session.Snapshot().variables), c.values);
        Lines log;
        for (const LogEntry& entry : session.Log().Entries())
            if (entry.category == LogCategory::AliasSet || entry.category == LogCategory::Errors)
                if (!entry.text.starts_with("  Aliases: ") && !entry.text.ends_with(" Aliases"))
                    log.push_back(entry.text);
        EXPECT_EQ(log, c.log);
    }
}

TEST_F(ScriptExecutorTest, RunsAScriptOfOnlyDebugLines) {
    ASSERT_TRUE(Choose("DEBUG\r\nDEBUG\r\n"));
    EXPECT_EQ(RunLog(), (Lines{"Executing script", "  Resetting variables", "  Script executed"}));
    EXPECT_TRUE(list.items.empty());
    EXPECT_EQ(canvas.clears, 1);
}

TEST_F(ScriptExecutorTest, StopsWhenTheCanvasCannotBeCleared) {
    canvas.failClear = true;
    ASSERT_TRUE(Choose("  \r\nDISPLAY ,,a  \r\n"));
    EXPECT_EQ(RunLog(),
              (Lines{"Executing script", "  Internal error: DISPLAY ,,a", "  Script aborted"}));
    EXPECT_EQ(session.Snapshot().errorCount, 1);
}

constexpr char kForm[] =
    "ALIAS radius, area, radiusIn\r\n"
    "SET 'radius'!=10\r\n"
    "SET 'radius'!='radiusIn'\r\n"
    "SET 'radiusIn'!='radius'\r\n"
    "SET 'area'!=3*'radius'^2\r\n"
    "DISPLAY 0,'radiusIn',Radius,!$\r\n"
    "DISPLAY 1,'area',Area,!$\r\n"
    "DISPLAY 2,,Plain text\r\n";

TEST_F(ScriptExecutorTest, EditingABoundLineRunsTheScriptWithTheValue) {
    ASSERT_TRUE(Choose(kForm));
    EXPECT_EQ(list.items[1], Head('(', "Area") + ": 300)");
    EXPECT_EQ(session.EditDefault(0), "10");  // the bound variable's value

    list.Select(1);
    EXPECT_TRUE(session.EditValue(0, "  2  "));
    EXPECT_EQ(session.Snapshot().setValues[0], "2");
    EXPECT_EQ(list.items[0], Head(' ', "Radius") + ": 2");
    EXPECT_EQ(list.items[1], Head('(', "Area") + ": 12)");
    EXPECT_EQ(list.selected, 1);             // the selection survives the run
    EXPECT_EQ(session.EditDefault(0), "2");  // now the entered value
    EXPECT_EQ(LogOf(LogCategory::AliasSet)[2], "  Set 'radius' (var 0) to 10");

    EXPECT_FALSE(session.EditValue(0, ""));  // a cancelled dialog
    EXPECT_EQ(session.Snapshot().setValues[0], "2");
    EXPECT_FALSE(session.EditValue(2, "5"));  // a plain text line has no variable
    EXPECT_FALSE(session.ClearValue(2));
    EXPECT_FALSE(session.EditValue(32, "5"));
    EXPECT_FALSE(session.EditValue(-1, "5"));

    EXPECT_TRUE(session.ClearValue(0));
    EXPECT_EQ(session.Snapshot().setValues[0], "");
    EXPECT_EQ(list.items[1], Head('(', "Area") + ": 300)");

    // Blanks only: the entered value becomes empty and the script runs again.
    EXPECT_TRUE(session.EditValue(0, "   "));
    EXPECT_EQ(list.items[0], Head('(', "Radius") + ": 10)");
}

TEST_F(ScriptExecutorTest, AnEnteredValueIsWhereItsVariableStarts) {
    ASSERT_TRUE(Choose("DISPLAY 2,var(0),V,!$\r\nSET var(0)!=9\r\n"));
    EXPECT_TRUE(session.EditValue(2, "4"));
    // The run starts with var(0) = 4, and the SET then logs what it replaced.
    EXPECT_EQ(LogOf(LogCategory::AliasSet), (Lines{"  0 Aliases", "  Set 0 to 9 (preValue: 4)"}));
    EXPECT_EQ(list.items[2], Head(' ', "V") + ": 4");
    // Values are compared as texts: "9.0" is not the "9" the SET calculates.
    EXPECT_TRUE(session.EditValue(2, "9.0"));
    EXPECT_EQ(LogOf(LogCategory::AliasSet).back(), "  Set 0 to 9 (preValue: 9.0)");
}

// The calculator reads every comma of a typed term as a point; an entered value is read the same
// way, and shows with the points it is kept with.
TEST_F(ScriptExecutorTest, EveryCommaOfAnEnteredValueIsKeptAsAPoint) {
    ASSERT_TRUE(Choose(kForm));
    struct Case {
        const char* typed;
        const char* kept;
    };
    const Case kCases[] = {
        {"3,5", "3.5"},
        {" -0,25 ", "-0.25"},
        {"1,5E3", "1.5E3"},
        {"+2,5e-1", "+2.5e-1"},
        {",5", ".5"},
        {"1.000,5", "1.000.5"},
        {"1,000,5", "1.000.5"},
        {"a,b", "a.b"},
        {"2*3", "2*3"},
        {"3,5*20", "3.5*20"},
        {"3,5E", "3.5E"},
        {",", "."},
        {"3,5 cm", "3.5 cm"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.typed);
        ASSERT_TRUE(session.EditValue(0, c.typed));
        EXPECT_EQ(session.Snapshot().setValues[0], c.kept);
        EXPECT_EQ(session.EditDefault(0), c.kept);
    }
    // Computed with: the area of a radius of 2,5 is that of 2.5.
    ASSERT_TRUE(session.EditValue(0, "2,5"));
    EXPECT_EQ(list.items[0], Head(' ', "Radius") + ": 2.5");
    EXPECT_EQ(list.items[1], Head('(', "Area") + ": 18.75)");
    // A term with a comma is used, not only shown: 3,5*20 is 70.
    ASSERT_TRUE(session.EditValue(0, "3,5*20"));
    EXPECT_EQ(list.items[0], Head(' ', "Radius") + ": 3.5*20");
    EXPECT_EQ(list.items[1], Head('(', "Area") + ": 14700)");
}

TEST_F(ScriptExecutorTest, AnEmptyEnteredValueNeverWipesAnotherLinesEntry) {
    // var(0) is shown twice; the user enters a value on the first line, and the second line's
    // empty value comes later in the hand-over.
    ASSERT_TRUE(Choose(
        "DISPLAY 0,var(0),First,!$\r\nDISPLAY 1,var(0),Second,!$\r\nSET var(1)!=var(0)\r\n"));
    EXPECT_TRUE(session.EditValue(0, "6"));
    EXPECT_EQ(Values(session.Snapshot().variables),
              (std::map<std::size_t, std::string>{{0, "6"}, {1, "6"}}));
    EXPECT_EQ(list.items[1], Head('(', "Second") + ": 6)");
}

TEST_F(ScriptExecutorTest, ChoosingAScriptForgetsEnteredValues) {
    ASSERT_TRUE(Choose(kForm));
    ASSERT_TRUE(session.EditValue(0, "2"));
    ASSERT_TRUE(Choose(kForm));
    EXPECT_EQ(session.Snapshot().setValues[0], "");
    EXPECT_EQ(list.items[1], Head('(', "Area") + ": 300)");
}

TEST_F(ScriptExecutorTest, LinesCountedPastTheLastSlotTouchNoTable) {
    std::string body;
    for (int i = 0; i < 30; ++i) body += "DISPLAY ,-\r\n";
    body +=
        "DISPLAY ,var(1),Line 30,!$\r\nDISPLAY ,var(2),Line 31,!$\r\nDISPLAY ,var(3),Line "
        "32,!$\r\n";
    body += "DISPLAY ,var(4),Line 33,!$\r\nDISPLAY 1000,var(5),Far,!$\r\n";
    ASSERT_TRUE(Choose(body));
    ASSERT_EQ(list.items.size(), 35u);
    EXPECT_EQ(list.items[32], Head('(', "Line 32") + ": " + kUnknown + ")");  // slot 32 exists
    EXPECT_EQ(list.items[33], "Line 33");
    EXPECT_EQ(list.items[34], "Far");
    EXPECT_EQ(session.Snapshot().bindings[31], 2);
    EXPECT_EQ(session.Snapshot().bindings[32], 3);
    EXPECT_EQ(LogOf(LogCategory::Errors),
              (Lines{"  Display: Maximum reached;",
                     "  Display: Maximum reached;",
                     "  Display: Invalid line (1000), using 34 instead",
                     "  Display: Maximum reached;"}));
}

}  // namespace
}  // namespace abacor::test
