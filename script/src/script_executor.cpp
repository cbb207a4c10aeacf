// RunScript with its DISPLAY and SET commands. Drawing is in drawing.cpp.
#include <cmath>
#include <string>
#include <tuple>

#include "abacor/common/text.h"
#include "abacor/engine.h"
#include "abacor/script/script_session.h"
#include "draw_keywords.h"
#include "script_terms.h"

namespace abacor {

namespace {

constexpr std::string_view kValueMarker = "!$";
constexpr std::size_t kSeparatorLineLength = 80;
// Stands in for the value of a bound variable that has none.
constexpr std::string_view kNoValue = "???";

// The start of a display line: `mark` and the first 15 characters of the label, padded with
// blanks to 16 characters, so that the values line up in the fixed-pitch list.
std::string Head(char mark, std::string_view label) {
    constexpr std::size_t kWidth = 16;
    const std::string_view shown = Utf8Prefix(label, kWidth - 1);
    std::string head(1, mark);
    head += shown;
    head.append(kWidth - 1 - Utf8Length(shown), ' ');
    return head;
}

// A text that begins and ends with a double quote loses that pair. A lone double quote is both
// its first and its last character and stays as it is.
std::string_view Unquoted(std::string_view text) {
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        return text.substr(1, text.size() - 2);
    return text;
}

bool StartsWithUpper(std::string_view text, std::string_view upperPrefix) {
    if (text.size() < upperPrefix.size()) return false;
    for (std::size_t i = 0; i < upperPrefix.size(); ++i)
        if (AsciiUpper(text[i]) != upperPrefix[i]) return false;
    return true;
}

}  // namespace

// Which display lines this run has written, and the next free one.
struct ScriptSession::Run {
    int currentLine = 0;
    std::array<bool, kDisplaySlots> written{};
};

void ScriptSession::RunScript() {
    const int selected = m_list.Selected();
    m_log.CutBackTo(m_loadLogCount);
    AppendLog(MessageText(MessageId::ExecutingScript), LogCategory::Main);
    Run run;

    if (!m_canvas.Clear()) {
        Report(MessageId::InternalError,
               m_lines.empty() ? std::string_view() : TrimBlanks(m_lines.front()),
               LogCategory::Errors);
        Report(MessageId::ScriptAborted, LogCategory::Main);
        RefreshScriptLog();
        return;
    }

    Report(MessageId::ResettingVariables, LogCategory::Generic);
    m_variables.clear();
    // A value the user entered for a bound line is where its variable starts. An empty one says
    // nothing: it must not wipe what another line bound to the same variable brought in.
    for (int line = 0; line < kNamedDisplayLines; ++line) {
        const auto slot = static_cast<std::size_t>(line);
        int& binding = m_bindings[slot];
        if (binding != -1 && !m_setValues[slot].empty())
            SetVariable(static_cast<std::size_t>(binding), m_setValues[slot]);
        binding = -1;
    }
    m_list.Clear();

    for (std::size_t index = 0; index < m_lines.size(); ++index) {
        m_runningLine = static_cast<int>(index);
        const std::string_view line = TrimBlanks(m_lines[index]);
        const auto [word, arguments] = SplitCommand(line);
        const std::string command = AsciiUpper(word);
        if (const std::optional<int> code = DrawCodeOfKeyword(command)) {
            const std::string drawArguments = std::to_string(*code) + "," + std::string(arguments);
            Draw(drawArguments, line);
        } else if (command == "DISPLAY") {
            Display(run, arguments);
        } else if (command == "SET") {
            Set(arguments);
        } else if (command == "DRAW") {
            Draw(arguments, line);
        }
    }
    m_runningLine = -1;

    Report(MessageId::ScriptExecuted, LogCategory::Main);
    if (selected >= 0 && selected < run.currentLine) m_list.Select(selected);
    RefreshScriptLog();
}

// DISPLAY line, binding, label, template. Shows a label, a labelled value or a separator on a
// display line: the named one, or the next free one.
void ScriptSession::Display(Run& run, std::string_view arguments) {
    const auto [lineField, afterLine] = SplitField(arguments);
    int target = run.currentLine;
    if (!lineField.empty()) {
        const std::string result = Calculate(lineField);
        if (!IsErrorResult(result)) {
            const double line = std::floor(ReadNumber(result));
            if (line < 0 || line >= kNamedDisplayLines) {
                AppendLog("  " + FillMarker(FillMarker(MessageText(MessageId::DisplayInvalidLine),
                                                       "%",
                                                       std::to_string(target)),
                                            "$",
                                            result),
                          LogCategory::Errors);
            } else {
                target = static_cast<int>(line);
            }
        }
    }

    const auto put = [&](std::string_view text) {
        if (target >= run.currentLine) {
            for (; run.currentLine < target; ++run.currentLine) m_list.Add({});
            m_list.Add(text);
            run.currentLine = target + 1;
        } else {
            m_list.Replace(target, text);
        }
    };

    const auto [binding, afterBinding] = SplitField(afterLine);
    if (TrimBlanks(binding) == "-") {
        // A separator marks nothing and is never the maximum.
        put(std::string(kSeparatorLineLength, '-'));
        Report(MessageId::DisplayingSeparator, LogCategory::Display);
        return;
    }

    // Lines counted on past the last slot show their text but have no binding, entered value or
    // written mark.
    const bool hasSlot = target < kDisplaySlots;
    const auto slot = static_cast<std::size_t>(target);
    if (hasSlot && binding.starts_with("var(") && binding.ends_with(")")) {
        const std::string result = Calculate(binding.substr(4, binding.size() - 5));
        if (!IsErrorResult(result)) {
            const double variable = std::floor(ReadNumber(result));
            if (variable >= 0 && variable < kNamedDisplayLines)
                m_bindings[slot] = static_cast<int>(variable);
        }
    }

    std::string_view label;
    std::string_view valueTemplate;
    const std::size_t closingQuote =
        afterBinding.starts_with('"') ? afterBinding.find('"', 1) : std::string_view::npos;
    if (closingQuote != std::string_view::npos) {
        // A quoted label may hold commas; what follows its closing quote up to the next comma
        // is dropped, and without a comma there is no template at all.
        label = afterBinding.substr(1, closingQuote - 1);
        valueTemplate = SplitField(afterBinding.substr(closingQuote + 1)).second;
    } else {
        std::tie(label, valueTemplate) = SplitField(afterBinding);
    }
    label = Unquoted(label);
    valueTemplate = Unquoted(valueTemplate);

    std::string text;
    std::string logged;
    MessageId message = MessageId::Displaying;
    const auto fill = [&](char mark, std::string_view value) {
        const std::string filled = ReplaceEachOnce(std::string(valueTemplate), kValueMarker, value);
        text = Head(mark, label) + ": " + filled;
        logged = std::string(label) + ": " + filled;
    };
    if (hasSlot && !m_setValues[slot].empty()) {
        fill(' ', m_setValues[slot]);
        message = MessageId::DisplayingSet;
    } else if (hasSlot && m_bindings[slot] != -1) {
        const std::string& value = Variable(m_bindings[slot]);
        fill('(', value.empty() ? kNoValue : std::string_view(value));
        text += ')';
        if (!value.empty()) message = MessageId::DisplayingCalculated;
    } else {
        text = label;
        logged = label;
    }

    if (target >= kNamedDisplayLines) Report(MessageId::DisplayMaximumReached, LogCategory::Errors);
    if (hasSlot) {
        if (run.written[slot])
            Report(MessageId::DisplayLineOverwritten, std::to_string(target), LogCategory::Errors);
        run.written[slot] = true;
    }
    put(text);
    Report(message, logged, LogCategory::Display);
}

// SET targets!=term. Calculates the term once and stores it in every var(...) target.
void ScriptSession::Set(std::string_view arguments) {
    constexpr std::string_view kAssign = "!=";
    const std::size_t assign = arguments.find(kAssign);
    if (assign == std::string_view::npos) return;
    const std::string_view term = arguments.substr(assign + kAssign.size());
    if (term.empty()) return;
    const std::string value = Calculate(term);
    if (value.empty() || IsErrorResult(value)) return;

    std::string_view targets = arguments.substr(0, assign);
    for (;;) {
        const auto [target, rest] = SplitField(targets);
        // Targets are not trimmed: " var(1)" is no target.
        if (target.size() >= 5 && StartsWithUpper(target, "VAR(") && target.ends_with(')')) {
            const std::string_view indexTerm = target.substr(4, target.size() - 5);
            if (!indexTerm.empty()) {
                const std::string index = Calculate(indexTerm);
                const double number = IsErrorResult(index) ? -1 : ReadNumber(index);
                if (number >= 0 && number < kReadableVariables) {
                    // Halves go to the even neighbour, the way the engine rounds.
                    const auto slot = static_cast<std::size_t>(std::nearbyint(number));
                    std::string name = index;
                    if (slot < m_aliases.Count())
                        name = m_aliases.Texts()[slot] + " (var " + index + ")";
                    std::string previous = slot < m_variables.size() ? m_variables[slot] : "";
                    MessageId message = MessageId::SetValueWithPrevious;
                    if (previous.empty())
                        message = MessageId::SetValue;
                    else if (previous == value)
                        message = MessageId::SetValueUnchanged;
                    SetVariable(slot, value);
                    std::string text = FillMarker(MessageText(message), "$2", value);
                    text = FillMarker(std::move(text), "$3", previous);
                    AppendLog("  " + FillMarker(std::move(text), "$1", name),
                              LogCategory::AliasSet);
                } else {
                    Report(MessageId::SetInvalidIndex, index, LogCategory::Errors);
                }
            }
        }
        if (target.size() == targets.size()) return;
        targets = rest;
    }
}

}  // namespace abacor
