#include "abacor/script/script_session.h"

#include <utility>

#include "abacor/common/text.h"
#include "abacor/engine.h"
#include "abacor/script/script_text.h"

namespace abacor {

namespace {

// The engine's version text, as the status panel and the info screen show it.
std::string EngineVersion() {
    return abacor::Calculate("", true, false);
}

}  // namespace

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

ScriptSession::TermEvaluator ScriptSession::EngineEvaluator() {
    return [](std::string_view term, std::span<const std::string> variables) {
        return Evaluate(term, true, false, variables, kReadableVariables);
    };
}

ScriptSession::ScriptSession(Canvas& canvas, DisplayList& list, TermEvaluator evaluator)
    : m_canvas(canvas), m_list(list), m_evaluator(std::move(evaluator)) {
    m_bindings.fill(-1);
}

std::string ScriptSession::Calculate(std::string_view term) const {
    return m_evaluator(term, m_variables);
}

void ScriptSession::AppendLog(std::string text, LogCategory category) {
    m_log.Append(std::move(text), category);
}

void ScriptSession::Report(MessageId id, LogCategory category) {
    AppendLog("  " + MessageText(id), category);
}

void ScriptSession::Report(MessageId id, std::string_view value, LogCategory category) {
    AppendLog("  " + FillMarker(MessageText(id), "$", value), category);
}

const std::string& ScriptSession::Variable(int index) const {
    static const std::string kEmpty;
    const auto slot = static_cast<std::size_t>(index);
    return index >= 0 && slot < m_variables.size() ? m_variables[slot] : kEmpty;
}

void ScriptSession::SetVariable(std::size_t index, std::string value) {
    if (index >= m_variables.size()) m_variables.resize(index + 1);
    m_variables[index] = std::move(value);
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
    ResetForScript();
    RunScript();
    return kind;
}

// Choosing a script or the info screen starts it afresh: no display lines, no variables and no
// entered values carried over from what was shown before.
void ScriptSession::ResetForScript() {
    m_list.Clear();
    m_variables.clear();
    for (std::string& value : m_setValues) value.clear();
}

void ScriptSession::PrepareInfo(const GuiVersion& gui) {
    m_errorIconShown = false;
    m_debugBoxVisible = false;
    m_statusCaption = EngineVersion() + "\r" + abacor::Calculate("COPYRIGHT", false, true);
    m_loadLogCount = 0;
    m_log.Clear();
    m_aliases.Clear();
    m_usesGraphics = false;

    // A quoted label with nothing after it shows as the line's whole text; a lone "Display"
    // leaves the line empty.
    const auto line = [](std::string_view text) {
        return "Display ,,\"" + std::string(text) + "\"";
    };
    m_lines = {
        line(GuiVersionText(gui)),
        line(MessageText(MessageId::GuiCopyright)),
        "Display",
        line(EngineVersion()),
        line(abacor::Calculate("COPYRIGHT", false, true)),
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

void ScriptSession::RefreshScriptLog() {
    m_logView = m_log.ViewText(m_categoryShown);
    m_errorCount = m_log.ErrorCount();
    // The info screen loads nothing and keeps the caption it set itself.
    if (m_loadLogCount != 0) {
        m_statusCaption =
            EngineVersion() + "\r" +
            FillMarker(MessageText(MessageId::ErrorCount), "$", std::to_string(m_errorCount));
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

bool ScriptSession::IsBound(int line) const {
    return line >= 0 && line < kNamedDisplayLines &&
           m_bindings[static_cast<std::size_t>(line)] != -1;
}

std::string ScriptSession::EditDefault(int line) const {
    if (!IsBound(line)) return {};
    const auto slot = static_cast<std::size_t>(line);
    if (!m_setValues[slot].empty()) return m_setValues[slot];
    return Variable(m_bindings[slot]);
}

bool ScriptSession::EditValue(int line, std::string_view answer) {
    if (!IsBound(line) || answer.empty()) return false;
    m_setValues[static_cast<std::size_t>(line)] = EnteredValue(TrimBlanks(answer));
    RunScript();
    return true;
}

bool ScriptSession::ClearValue(int line) {
    if (!IsBound(line)) return false;
    m_setValues[static_cast<std::size_t>(line)].clear();
    RunScript();
    return true;
}

}  // namespace abacor
