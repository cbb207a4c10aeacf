#pragma once
// A script project as the full release's window runs it: the loaded script, its values, and the
// script log with its switches and what shows it. One object holds all of it for as long as the
// window lives. It reads the project file, calculates through its evaluator, and writes only
// through the two interfaces it is given: the display list and the canvas. Geometry, visibility
// and focus stay with the window. A run itself is the work of ScriptRun (src/script_run.h).
//
// The tables are bounded (kMaxScriptLines, kMaxAliases, kDisplaySlots, kMaxLogEntries) but hold
// only what is used.

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "abacor/script/alias_table.h"
#include "abacor/script/canvas.h"
#include "abacor/script/display_list.h"
#include "abacor/script/evaluator.h"
#include "abacor/script/message_catalogue.h"
#include "abacor/script/mode_list.h"
#include "abacor/script/script_log.h"
#include "abacor/script/script_values.h"

namespace abacor {

// Stored script lines at most. A load that fills the table stops there and reports
// "Script to long", whether or not more lines follow.
inline constexpr std::size_t kMaxScriptLines = 32767;
inline constexpr std::size_t kMaxAliases = 32767;

// The front end's version, shown on line 0 of the info screen.
struct GuiVersion {
    int major = 3;
    int minor = 0;
    int revision = 4;  // 0 for a release build, else the beta number
};

// "GUI Version 3.00" or "GUI Version 3.00 [beta 4]".
std::string GuiVersionText(const GuiVersion& version);

// What a session holds at one moment, as tools and tests read it: the loaded script, its values,
// and what the log panel and the status bar show. A copy, so it stays as it was while the session
// goes on.
struct ScriptSnapshot {
    // The loaded script: its stored lines, and per line the line of the project file it was read
    // from (counted from 1; empty for the info screen, whose lines come from no file).
    std::vector<std::string> lines;
    std::vector<int> fileLines;
    std::vector<std::string> aliases;
    std::size_t loadLogCount = 0;  // the log entries of the load, in front of the run's
    bool usesGraphics = false;

    // The variables up to the highest one written, the variable each display line is bound to
    // (-1: none), and the value entered for each line ("" for none).
    std::vector<std::string> variables;
    std::array<int, kDisplaySlots> bindings{};
    std::array<std::string, kDisplaySlots> setValues;

    // The log view, the status caption and the error count as the last refresh of the log left
    // them, and the switches. The caption is the engine version and the error count, or the info
    // screen's two lines, joined by a CR; in place of the error count it tells why the script
    // shown is not in the project file, or why a value entered was not used.
    std::string logView;
    std::string statusCaption;
    int errorCount = 0;
    bool errorIconShown = false;
    bool debugBoxVisible = false;
    bool debugMode = false;
    LogCategoryFlags categoryShown{};
};

class ScriptSession {
public:
    // Every calculation goes through `evaluator`, which must outlive the session.
    ScriptSession(Canvas& canvas, DisplayList& list, Evaluator& evaluator = EngineEvaluator());

    // Choosing an entry of the mode list, whatever it is: the window hands over each choice with
    // its project file and its version and shows the mode answered. A project entry loads its
    // section and runs it, Info prepares and runs the info screen, a calculator entry only names
    // its kind. For scripts the list, the variables and the entered values are emptied before the
    // run. Answers the new mode kind, or nothing when the window stays as it is (a separator, an
    // entry without a section, a section missing from the file).
    std::optional<ModeKind> SwitchMode(const ModeEntry& entry, const std::string& projectFilePath,
                                       const GuiVersion& gui);

    // Reads the section `sectionName` of the project file into the script model and writes the
    // load log. Answers whether the script draws, or nothing when the section is missing or the
    // file cannot be read; the model is then left as it was.
    std::optional<bool> LoadScript(const std::string& projectFilePath,
                                   std::string_view sectionName);

    // Reads the section of the script shown again after the project file changed, and runs it
    // with the values entered for its display lines, as a first choice of the file as it now is
    // would show them: an entered value stays with its line and goes to the variable the new
    // script binds to that line; where it binds none, the value is reported as not used. Answers
    // as LoadScript; a missing section leaves all as it was.
    std::optional<bool> ReloadScript(const std::string& projectFilePath,
                                     std::string_view sectionName);

    // The project file no longer has the script shown: the list and the canvas are emptied, the
    // log holds the heading and `reason` (message `reason` with its "$" filled by `value`), and
    // the status caption tells the reason until a script is shown again. The values entered for
    // the display lines are kept for the script's return.
    void ShowNotInFile(std::string_view sectionName, MessageId reason, std::string_view value = {});

    // A value entered for `line` that could not be used, since the line takes no value any more
    // (the project file changed while the value was typed): the log and the status caption say so.
    void ReportUnusedValue(int line);

    // Puts the fifteen display lines of the info screen in place of a script and empties the log.
    void PrepareInfo(const GuiVersion& gui);

    // Runs the loaded script once from its first line to its last: display lines into the list,
    // drawings onto the canvas, the run's part of the log, then RefreshScriptLog.
    void RunScript();

    // Rebuilds the log view text, the status caption and the error icon state from the log.
    void RefreshScriptLog();

    // The category switches (categories 1 to 4; Main is always shown) and the debug box.
    void ShowLogCategory(int category, bool shown);
    void SetDebugMode(bool on);

    // Editing a display line, as the list's "&Edit" and "&Clear" do in a script. Only a line from
    // 0 to 31 that the last run bound to a variable can be edited.
    bool IsBound(int line) const;
    // What the value dialog offers: the value entered for the line, else the bound variable's.
    std::string EditDefault(int line) const;
    // The dialog's answer: "" is a cancel and changes nothing; anything else, trimmed, becomes
    // the line's entered value (every comma becomes a point, see EnteredValue)
    // and the script runs again. Answers whether it ran.
    bool EditValue(int line, std::string_view answer);
    // Forgets the value entered for a bound line and runs the script again.
    bool ClearValue(int line);

    // All a tool or a test reads of the session, copied out at once.
    ScriptSnapshot Snapshot() const;

    // What the window reads to show the log and its switches; the snapshot holds the same (the
    // log's entries aside), as ScriptSnapshot describes them.
    const ScriptLog& Log() const { return m_log; }
    const std::string& LogView() const { return m_logView; }
    const std::string& StatusCaption() const { return m_statusCaption; }
    bool ErrorIconShown() const { return m_errorIconShown; }
    bool DebugBoxVisible() const { return m_debugBoxVisible; }
    bool DebugMode() const { return m_debugMode; }
    const LogCategoryFlags& LogCategoryShown() const { return m_categoryShown; }

    // The stored line the running script is executing, or -1 between runs. A canvas asks it at
    // each drawing call, where a snapshot would copy the whole script every time.
    int RunningLine() const { return m_runningLine; }

private:
    // Empties the list, the variables and the entered values for a script or the info screen.
    void ResetForScript();
    // The engine's version text, as the status panel and the info screen show it.
    std::string EngineVersion() const;

    Canvas& m_canvas;
    DisplayList& m_list;
    Evaluator& m_evaluator;

    // The loaded script.
    std::vector<std::string> m_lines;
    std::vector<int> m_fileLines;
    AliasTable m_aliases;
    std::size_t m_loadLogCount = 0;
    bool m_usesGraphics = false;

    ScriptValues m_values;
    int m_runningLine = -1;

    // The log and what shows it.
    ScriptLog m_log;
    LogCategoryFlags m_categoryShown = {true, true, false, false, true};
    bool m_debugMode = false;
    bool m_debugBoxVisible = false;
    bool m_errorIconShown = false;
    int m_errorCount = 0;
    std::string m_logView;
    std::string m_statusCaption;
    // Why the script shown is not in the project file; "" while it is.
    std::string m_missingReason;
    // Why the last value entered was not used; "" from the next run on.
    std::string m_notice;
};

}  // namespace abacor
