#include "abacor/script/script_session.h"

#include "abacor/common/text.h"
#include "abacor/script/script_text.h"
#include "log_sink.h"
#include "script_run.h"

namespace abacor {

std::string GuiVersionText(const GuiVersion& version) {
    // The minor number always shows two digits: 0 is "00", 123 is "23".
    std::string minor = std::to_string(version.minor);
    if (minor.size() < 2) minor.insert(0, 2 - minor.size(), '0');
    const std::string text = std::to_string(version.major) + "." + minor.substr(minor.size() - 2);
    if (version.revision == 0) return FillMarker(MessageText(MessageId::GuiVersion), "$", text);
    return FillMarker(FillMarker(MessageText(MessageId::GuiVersionBeta), "$", text),
                      "%",
                      std::to_string(version.revision));
}

ScriptSession::ScriptSession(Canvas& canvas, DisplayList& list, Evaluator& evaluator)
    : m_canvas(canvas), m_list(list), m_evaluator(evaluator) {}

std::string ScriptSession::EngineVersion() const {
    return m_evaluator.Calculate("", true, false);
}

std::optional<ModeKind> ScriptSession::SwitchMode(const ModeEntry& entry,
                                                  const std::string& projectFilePath,
                                                  const GuiVersion& gui) {
    ModeKind kind = entry.kind;
    switch (entry.type) {
    case ModeEntry::Type::Nothing: return std::nullopt;
    case ModeEntry::Type::Calculator: return kind;
    case ModeEntry::Type::Project: {
        const std::optional<bool> drawing = LoadScript(projectFilePath, entry.section);
        if (!drawing) return std::nullopt;
        kind = *drawing ? ModeKind::GraphicScript : ModeKind::Script;
        break;
    }
    case ModeEntry::Type::Info:
        PrepareInfo(gui);
        kind = ModeKind::Script;
        break;
    }
    m_missingReason.clear();
    ResetForScript();
    RunScript();
    return kind;
}

// Choosing a script or the info screen starts it afresh: no display lines, no variables and no
// entered values carried over from what was shown before.
void ScriptSession::ResetForScript() {
    m_list.Clear();
    m_values.variables.clear();
    for (std::string& value : m_values.setValues) value.clear();
}

std::optional<bool> ScriptSession::ReloadScript(const std::string& projectFilePath,
                                                std::string_view sectionName) {
    const std::optional<bool> drawing = LoadScript(projectFilePath, sectionName);
    if (!drawing) return drawing;
    m_missingReason.clear();
    // The bindings of the script replaced belong to its lines, not to the new script's: a first
    // run binds the lines as the new script does. Where it binds a line with an entered value,
    // a second run hands the value to the variable bound now.
    m_values.bindings.fill(-1);
    RunScript();
    bool entered = false;
    for (int line = 0; line < kNamedDisplayLines; ++line)
        entered = entered ||
                  (IsBound(line) && !m_values.setValues[static_cast<std::size_t>(line)].empty());
    if (entered) RunScript();
    // A value entered for a line the new script binds to nothing stays with the line, for a
    // save that binds it again, but nothing uses it now: the window says so.
    for (int line = 0; line < kNamedDisplayLines; ++line)
        if (!IsBound(line) && !m_values.setValues[static_cast<std::size_t>(line)].empty())
            ReportUnusedValue(line);
    return drawing;
}

void ScriptSession::ShowNotInFile(std::string_view sectionName, MessageId reason,
                                  std::string_view value) {
    m_lines.clear();
    m_fileLines.clear();
    m_aliases.Clear();
    m_usesGraphics = false;
    m_log.Clear();
    LogSink log(m_log);
    log.Append(FillMarker(MessageText(MessageId::LoadingScript), "$", sectionName),
               LogCategory::Main);
    m_missingReason = FillMarker(MessageText(reason), "$", value);
    log.Append("  " + m_missingReason, LogCategory::Errors);
    m_loadLogCount = m_log.Count();
    m_notice.clear();
    // Nothing of the old script stays on screen, and no line takes a value until it is back.
    m_values.variables.clear();
    m_values.bindings.fill(-1);
    m_list.Clear();
    m_canvas.Clear();
    RefreshScriptLog();
}

void ScriptSession::ReportUnusedValue(int line) {
    m_notice = FillMarker(MessageText(MessageId::ValueNotUsed), "$", std::to_string(line));
    LogSink(m_log).Append("  " + m_notice, LogCategory::Main);
    RefreshScriptLog();
}

void ScriptSession::PrepareInfo(const GuiVersion& gui) {
    const std::string version = EngineVersion();
    const std::string copyright = m_evaluator.Calculate("COPYRIGHT", false, true);
    m_errorIconShown = false;
    m_debugBoxVisible = false;
    m_statusCaption = version + "\r" + copyright;
    m_loadLogCount = 0;
    m_log.Clear();
    m_aliases.Clear();
    m_usesGraphics = false;

    // A quoted label with nothing after it shows as the line's whole text; a lone "Display"
    // leaves the line empty.
    const auto line = [](std::string_view text) {
        return "Display ,,\"" + std::string(text) + "\"";
    };
    m_fileLines.clear();
    m_lines = {
        line(GuiVersionText(gui)),
        line(MessageText(MessageId::GuiCopyright)),
        "Display",
        line(version),
        line(copyright),
        "Display",
        "Display",
        line(MessageText(MessageId::Homepage)),
        line(MessageText(MessageId::Email)),
        "Display",
        "Display",
        line(MessageText(MessageId::Thanks)),
        line(MessageText(MessageId::Credit1)),
        line(MessageText(MessageId::Credit2)),
        line(MessageText(MessageId::Credit3)),
    };
}

void ScriptSession::RunScript() {
    const int selected = m_list.Selected();
    m_notice.clear();
    m_log.CutBackTo(m_loadLogCount);
    LogSink log(m_log);
    log.Append(MessageText(MessageId::ExecutingScript), LogCategory::Main);

    if (!m_canvas.Clear()) {
        log.Report(MessageId::InternalError,
                   m_lines.empty() ? std::string_view() : TrimBlanks(m_lines.front()),
                   LogCategory::Errors);
        log.Report(MessageId::ScriptAborted, LogCategory::Main);
        RefreshScriptLog();
        return;
    }

    log.Report(MessageId::ResettingVariables, LogCategory::Generic);
    m_values.StartRun();
    m_list.Clear();
    ScriptRun run(m_values, m_aliases, m_evaluator, m_list, m_canvas, log);
    for (std::size_t index = 0; index < m_lines.size(); ++index) {
        m_runningLine = static_cast<int>(index);
        // Whatever the line writes to the log is about that line of the project file.
        log.SetFileLine(index < m_fileLines.size() ? m_fileLines[index] : 0);
        run.Execute(m_lines[index]);
    }
    m_runningLine = -1;
    log.SetFileLine(0);
    log.Report(MessageId::ScriptExecuted, LogCategory::Main);

    if (selected >= 0 && selected < run.CurrentLine()) m_list.Select(selected);
    RefreshScriptLog();
}

void ScriptSession::RefreshScriptLog() {
    m_logView = m_log.ViewText(m_categoryShown);
    m_errorCount = m_log.ErrorCount();
    // The info screen loads nothing and keeps the caption it set itself.
    if (m_loadLogCount != 0) {
        const std::string& reason = !m_missingReason.empty() ? m_missingReason : m_notice;
        m_statusCaption = EngineVersion() + "\r" +
                          (!reason.empty() ? reason
                                           : FillMarker(MessageText(MessageId::ErrorCount),
                                                        "$",
                                                        std::to_string(m_errorCount)));
    }
    m_errorIconShown = m_errorCount > 0;
}

void ScriptSession::ShowLogCategory(int category, bool shown) {
    if (category < 1 || category >= static_cast<int>(kLogCategoryCount)) return;
    m_categoryShown[static_cast<std::size_t>(category)] = shown;
    RefreshScriptLog();
}

void ScriptSession::SetDebugMode(bool on) {
    m_debugMode = on;
    RefreshScriptLog();
}

ScriptSnapshot ScriptSession::Snapshot() const {
    return {.lines = m_lines,
            .fileLines = m_fileLines,
            .aliases = m_aliases.Texts(),
            .loadLogCount = m_loadLogCount,
            .usesGraphics = m_usesGraphics,
            .variables = m_values.variables,
            .bindings = m_values.bindings,
            .setValues = m_values.setValues,
            .logView = m_logView,
            .statusCaption = m_statusCaption,
            .errorCount = m_errorCount,
            .errorIconShown = m_errorIconShown,
            .debugBoxVisible = m_debugBoxVisible,
            .debugMode = m_debugMode,
            .categoryShown = m_categoryShown};
}

bool ScriptSession::IsBound(int line) const {
    return m_values.IsBound(line);
}

std::string ScriptSession::EditDefault(int line) const {
    if (!IsBound(line)) return {};
    const auto slot = static_cast<std::size_t>(line);
    if (!m_values.setValues[slot].empty()) return m_values.setValues[slot];
    return m_values.Variable(static_cast<std::size_t>(m_values.bindings[slot]));
}

bool ScriptSession::EditValue(int line, std::string_view answer) {
    if (!IsBound(line) || answer.empty()) return false;
    m_values.setValues[static_cast<std::size_t>(line)] = EnteredValue(TrimBlanks(answer));
    RunScript();
    return true;
}

bool ScriptSession::ClearValue(int line) {
    if (!IsBound(line)) return false;
    m_values.setValues[static_cast<std::size_t>(line)].clear();
    RunScript();
    return true;
}

}  // namespace abacor
