/*
 * Tests what a script session shows around its scripts: the log view under the category switches,
 * the error count in the status caption and icon, the log's size limit, and the debug switch. It
 * also checks the built-in info screen, which is loaded as a script of its own. The calculations
 * go through an evaluator given to the session, and mode entries that are not scripts must leave
 * the log and list alone. Most tests choose a script through the fixture and then inspect the
 * session's snapshot, log and list.
 */
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "abacor/engine.h"
#include "abacor/script/evaluator.h"
#include "script_fakes.h"

namespace abacor::test {
namespace {

using Lines = std::vector<std::string>;

// The engine's version text, which is the first part of the status caption and one line of the
// info screen.
const std::string kVersion = Calculate("", true, false);

using ScriptLogTest = ScriptTest;

// By default the view hides the alias, set and graphics entries; "Resetting variables" is shown
// with the script-line counts.
TEST_F(ScriptLogTest, ShowsTheSwitchedOnCategories) {
    ASSERT_TRUE(Choose(kCirclesScript));
    EXPECT_EQ(session.LogView(),
              "Loading script \"S\"\r\n"
              "  12 script lines\r\n"
              "  Script can be debugged\r\n"
              "  Script loaded\r\n"
              "\r\n"
              "Executing script\r\n"
              "  Resetting variables\r\n"
              "  Script executed");

    // Switch 2 shows the alias and set entries; area is 3.14159 * 5^2 = 78.53975.
    session.ShowLogCategory(2, true);
    EXPECT_EQ(session.LogView(),
              "Loading script \"S\"\r\n"
              "  Aliases: radius, area           \r\n"
              "  2 Aliases\r\n"
              "  12 script lines\r\n"
              "  Script can be debugged\r\n"
              "  Script loaded\r\n"
              "\r\n"
              "Executing script\r\n"
              "  Resetting variables\r\n"
              "  Set 'radius' (var 0) to 5\r\n"
              "  Set 'area' (var 1) to 78.53975\r\n"
              "  Script executed");
    session.ShowLogCategory(2, false);
    // Switch 1 hides the counts, the debug note and "Resetting variables", leaving only the Main
    // entries.
    session.ShowLogCategory(1, false);
    EXPECT_EQ(session.LogView(),
              "Loading script \"S\"\r\n"
              "  Script loaded\r\n"
              "\r\n"
              "Executing script\r\n"
              "  Script executed");
    session.ShowLogCategory(0, false);  // Main has no switch
    // Only five flags exist (0 to 4), so 5 changes nothing, and switch 4, untouched here, stays
    // on.
    session.ShowLogCategory(5, true);
    EXPECT_EQ(session.LogCategoryShown(), (LogCategoryFlags{true, false, false, false, true}));
}

// The caption is the version text, a carriage return, and the error count.
TEST_F(ScriptLogTest, CountsErrorsForTheStatusPanel) {
    ASSERT_TRUE(Choose(kCirclesScript));
    EXPECT_EQ(session.StatusCaption(), kVersion + "\r0 Error(s)");
    EXPECT_FALSE(session.ErrorIconShown());

    // One error from the load and one from every run; hidden errors count too.
    session.ShowLogCategory(4, false);
    // "Oops" is an unknown command at load time and the DISPLAY line's number is rejected during
    // the run: 2 errors.
    ASSERT_TRUE(Choose("Oops\r\nDISPLAY 40,,x\r\n"));
    EXPECT_EQ(session.Snapshot().errorCount, 2);
    EXPECT_EQ(session.StatusCaption(), kVersion + "\r2 Error(s)");
    EXPECT_TRUE(session.ErrorIconShown());
    // Switch 4 is off, so the error text is missing from the view even though it is counted.
    EXPECT_EQ(session.LogView().find("Oops"), std::string::npos);

    // A new load starts with the no-error icon; the run brings the error icon back.
    ASSERT_TRUE(Choose("Oops\r\n"));
    EXPECT_EQ(session.Snapshot().errorCount, 1);
    EXPECT_TRUE(session.ErrorIconShown());
    // Loading alone, with no run, resets the icon and empties the caption.
    ASSERT_TRUE(session.LoadScript(folder.PathOf("p.abk"), "S"));
    EXPECT_FALSE(session.ErrorIconShown());
    EXPECT_EQ(session.StatusCaption(), "");
}

// Each edited value runs the script again; the log keeps the load's entries and replaces the
// previous run's, so its size stays the same.
TEST_F(ScriptLogTest, KeepsTheLoadAndTheLastRun) {
    ASSERT_TRUE(Choose("DISPLAY ,var(0),x,!$\r\nSET var(1)!=1\r\n"));
    const std::size_t afterFirstRun = session.Log().Count();
    ASSERT_TRUE(session.EditValue(0, "3"));
    ASSERT_TRUE(session.EditValue(0, "4"));
    EXPECT_EQ(session.Log().Count(), afterFirstRun);
    // The run shows the value last entered, 4, marked as set.
    EXPECT_EQ(RunLog(),
              (Lines{"Executing script",
                     "  Resetting variables",
                     "  Displaying: x: 4 (set)",
                     "  Set 1 to 1",
                     "  Script executed"}));
}

// Each "x" line is rejected, but the log keeps only kMaxLogEntries entries. The first entry is the
// Main "Loading script", so errors count one less (32767), and the load fills the whole log,
// leaving no room for the run.
TEST_F(ScriptLogTest, DropsEntriesPastTheLimit) {
    // 40,000 rejected lines: the log stops at its limit and the count covers what was kept.
    std::string body;
    for (int i = 0; i < 40000; ++i) body += "x\r\n";
    ASSERT_TRUE(Choose(body));
    EXPECT_EQ(session.Log().Count(), kMaxLogEntries);
    EXPECT_EQ(session.Snapshot().errorCount, static_cast<int>(kMaxLogEntries) - 1);
    EXPECT_EQ(session.Snapshot().loadLogCount, kMaxLogEntries);
    EXPECT_EQ(session.StatusCaption(), kVersion + "\r32767 Error(s)");
}

// The debug switch belongs to the session and survives choosing a script; choosing one does not
// set it.
TEST_F(ScriptLogTest, TheDebugModeSwitchKeepsItsState) {
    EXPECT_FALSE(session.DebugMode());
    session.SetDebugMode(true);
    ASSERT_TRUE(Choose("SET var(0)!=1\r\n"));
    EXPECT_TRUE(session.DebugMode());
    EXPECT_FALSE(session.DebugBoxVisible());  // only a DEBUG line shows the box
}

TEST_F(ScriptLogTest, TheInfoScreenIsAScriptOfItsOwn) {
    ASSERT_TRUE(Choose(kCirclesScript));
    ASSERT_TRUE(session.EditValue(0, "2"));
    const auto kind =
        session.SwitchMode({ModeEntry::Type::Info, ModeKind::Script, {}}, {}, {3, 0, 4});
    EXPECT_EQ(kind, ModeKind::Script);
    const Lines expected = {
        "GUI Version 3.00 [beta 4]",
        MessageText(MessageId::GuiCopyright),
        "",
        kVersion,
        Calculate("COPYRIGHT", false, true),
        "",
        "",
        MessageText(MessageId::Homepage),
        MessageText(MessageId::Email),
        "",
        "",
        "Special thanks to:",
        MessageText(MessageId::Credit1),
        MessageText(MessageId::Credit2),
        MessageText(MessageId::Credit3),
    };
    EXPECT_EQ(list.items, expected);
    EXPECT_EQ(session.Snapshot().lines.size(), 15u);
    EXPECT_EQ(session.Snapshot().lines[2], "Display");
    EXPECT_TRUE(session.Snapshot().aliases.empty());
    EXPECT_EQ(session.Snapshot().loadLogCount, 0u);
    EXPECT_EQ(session.Log().Entries().front().text, "Executing script");
    EXPECT_EQ(session.Snapshot().setValues[0], "");
    EXPECT_FALSE(session.DebugBoxVisible());
    EXPECT_EQ(session.StatusCaption(), kVersion + "\r" + Calculate("COPYRIGHT", false, true));
}

// Answers the texts calculated without variables with what it was asked, so that the status
// panel and the info screen show where their texts came from, and keeps every script term.
class RecordingEvaluator final : public Evaluator {
public:
    std::vector<std::string> terms;

    // Passes each term on to the engine's evaluator, so the script still gets real results while
    // every term is recorded.
    std::string Term(std::string_view term, std::span<const std::string> variables) override {
        terms.emplace_back(term);
        return EngineEvaluator().Term(term, variables);
    }
    // Returns the text marked with its flags (" v" for version only, " b" for basic), so the
    // result shows which call produced each caption or line.
    std::string Calculate(std::string_view text, bool answerVersionOnly, bool basicOnly) override {
        return "<" + std::string(text) + (answerVersionOnly ? " v" : "") + (basicOnly ? " b" : "") +
               ">";
    }
};

TEST(ScriptEvaluatorTest, EveryCalculationGoesThroughTheSessionsEvaluator) {
    TempFolder folder;
    RecordingCanvas canvas;
    ItemList list;
    RecordingEvaluator evaluator;
    ScriptSession session{canvas, list, evaluator};
    const std::string file =
        folder.Write("p.abk", "[S]\r\nSET var(0)!=2\r\nDISPLAY ,var(0),x,!$\r\nPIXEL 1,var(0)\r\n");

    ASSERT_TRUE(session.SwitchMode({ModeEntry::Type::Project, ModeKind::Script, "S"}, file, {}));
    // Besides the SET value, the run asks for the wrapped form int((t)*100)/100, so rounding to
    // hundredths is done through the evaluator too.
    EXPECT_EQ(
        evaluator.terms,
        (Lines{"2", "0", "0", "int((10)*100)/100", "int((1)*100)/100", "int((var(0))*100)/100"}));
    EXPECT_EQ(list.items, Lines{"(x              : 2)"});
    // "< v>" is Calculate("", true, false): the version part of the caption comes from this
    // evaluator.
    EXPECT_EQ(session.StatusCaption(), "< v>\r0 Error(s)");

    evaluator.terms.clear();
    ASSERT_TRUE(session.SwitchMode({ModeEntry::Type::Info, ModeKind::Script, {}}, {}, {}));
    EXPECT_EQ(list.items[3], "< v>");
    EXPECT_EQ(list.items[4], "<COPYRIGHT b>");
    EXPECT_EQ(session.StatusCaption(), "< v>\r<COPYRIGHT b>");
    EXPECT_EQ(evaluator.terms, Lines{});  // the info screen's lines have no terms to calculate
}

// Only the minor number's last two digits are printed (123 gives "23"), and a beta part appears
// only when the third number is not zero.
TEST(GuiVersionTextTest, WritesTheMinorNumberWithTwoDigits) {
    EXPECT_EQ(GuiVersionText({3, 0, 4}), "GUI Version 3.00 [beta 4]");
    EXPECT_EQ(GuiVersionText({3, 0, 0}), "GUI Version 3.00");
    EXPECT_EQ(GuiVersionText({2, 7, 0}), "GUI Version 2.07");
    EXPECT_EQ(GuiVersionText({1, 123, 12}), "GUI Version 1.23 [beta 12]");
}

// A calculator entry returns its own kind, while an empty entry or a missing section returns
// nothing; none of them touches the log or the list.
TEST_F(ScriptLogTest, ModeEntriesThatAreNoScript) {
    ASSERT_TRUE(Choose(kCirclesScript));
    const std::size_t count = session.Log().Count();
    EXPECT_EQ(session.SwitchMode({ModeEntry::Type::Calculator, ModeKind::GraphMode, {}}, {}, {}),
              ModeKind::GraphMode);
    EXPECT_EQ(session.SwitchMode({}, {}, {}), std::nullopt);
    EXPECT_EQ(
        session.SwitchMode(
            {ModeEntry::Type::Project, ModeKind::Script, "Missing"}, folder.PathOf("p.abk"), {}),
        std::nullopt);
    EXPECT_EQ(session.Log().Count(), count);
    EXPECT_EQ(list.items.size(), 3u);
}

}  // namespace
}  // namespace abacor::test
