// The commands of a script run: which command a line is, DISPLAY and SET. Drawing is in
// drawing.cpp.
#include "script_run.h"

#include <cmath>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "abacor/common/result.h"
#include "abacor/common/text.h"
#include "abacor/engine.h"
#include "drawing.h"
#include "script_terms.h"

namespace abacor {

namespace {

constexpr std::string_view kValueMarker = "!$";
const std::string kSeparatorLine(80, '-');
// Stands in for the value of a bound variable that has none.
constexpr std::string_view kNoValue = "???";

// A text that begins and ends with a double quote loses that pair. A lone double quote is both
// its first and its last character and stays as it is.
std::string_view Unquoted(std::string_view text) {
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        return text.substr(1, text.size() - 2);
    return text;
}

// DISPLAY line, binding, label, template, cut at their commas.
struct DisplayArguments {
    std::string_view lineTerm;  // empty: the next free line
    std::string_view binding;
    std::string_view label;
    std::string_view valueTemplate;  // "!$" stands for the value
};

// A label between double quotes may hold commas; what follows its closing quote up to the next
// comma is dropped, and without a comma there is no template at all. A label or a template that
// begins and ends with a double quote loses that pair.
DisplayArguments ParseDisplay(std::string_view arguments) {
    DisplayArguments display;
    std::string_view rest;
    std::tie(display.lineTerm, rest) = SplitField(arguments);
    std::tie(display.binding, rest) = SplitField(rest);
    const std::size_t closingQuote =
        rest.starts_with('"') ? rest.find('"', 1) : std::string_view::npos;
    if (closingQuote != std::string_view::npos) {
        display.label = rest.substr(1, closingQuote - 1);
        display.valueTemplate = SplitField(rest.substr(closingQuote + 1)).second;
    } else {
        std::tie(display.label, display.valueTemplate) = SplitField(rest);
    }
    display.label = Unquoted(display.label);
    display.valueTemplate = Unquoted(display.valueTemplate);
    return display;
}

// A binding of "-", blanks around it allowed, makes the line a separator.
bool IsSeparator(std::string_view binding) {
    return TrimBlanks(binding) == "-";
}

// The term of a binding written "var(" + term + ")", in lower case and untrimmed; nothing for any
// other binding.
std::optional<std::string_view> BindingTerm(std::string_view binding) {
    if (!binding.starts_with("var(") || !binding.ends_with(')')) return std::nullopt;
    return binding.substr(4, binding.size() - 5);
}

// What a DISPLAY line shows, what it logs and with which message.
struct DisplayText {
    std::string text;
    std::string logged;
    MessageId message = MessageId::Displaying;
};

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

// The label's head and the template with every "!$" replaced by `value`; the log shows the label
// in full instead of its head.
DisplayText Filled(char mark, const DisplayArguments& display, std::string_view value,
                   MessageId message) {
    const std::string filled =
        ReplaceEachOnce(std::string(display.valueTemplate), kValueMarker, value);
    return {Head(mark, display.label) + ": " + filled,
            std::string(display.label) + ": " + filled,
            message};
}

// What the display line `slot` shows: if it is bound, the value the user entered for it, else
// the value of its variable, "???" when that has none, in parentheses; else the label alone. A
// line without a slot shows its label. A value entered for a line this run binds to nothing is
// used by nothing, so it is not shown either (it stays with the line, for a run that binds it
// again: the project file may have been saved with the line unbound for a moment).
DisplayText Shown(const ScriptValues& values, std::optional<std::size_t> slot,
                  const DisplayArguments& display) {
    if (!slot || values.bindings[*slot] == -1)
        return {std::string(display.label), std::string(display.label), MessageId::Displaying};
    if (!values.setValues[*slot].empty())
        return Filled(' ', display, values.setValues[*slot], MessageId::DisplayingSet);
    const std::string& value = values.Variable(static_cast<std::size_t>(values.bindings[*slot]));
    DisplayText shown = value.empty()
                            ? Filled('(', display, kNoValue, MessageId::Displaying)
                            : Filled('(', display, value, MessageId::DisplayingCalculated);
    shown.text += ')';
    return shown;
}

// SET targets!=term: the term after the first "!=", the targets before it.
struct SetArguments {
    std::string_view targets;
    std::string_view term;
};

// Nothing for a line without "!=" or with an empty term: such a SET does nothing.
std::optional<SetArguments> ParseSet(std::string_view arguments) {
    constexpr std::string_view kAssign = "!=";
    const std::size_t assign = arguments.find(kAssign);
    if (assign == std::string_view::npos) return std::nullopt;
    const SetArguments set{arguments.substr(0, assign), arguments.substr(assign + kAssign.size())};
    if (set.term.empty()) return std::nullopt;
    return set;
}

bool StartsWithUpper(std::string_view text, std::string_view upperPrefix) {
    if (text.size() < upperPrefix.size()) return false;
    for (std::size_t i = 0; i < upperPrefix.size(); ++i)
        if (AsciiUpper(text[i]) != upperPrefix[i]) return false;
    return true;
}

// The index term of a target written "var(" + term + ")" in any letter case; nothing for any
// other target and for an empty term. Targets are not trimmed: " var(1)" is no target.
std::optional<std::string_view> IndexTerm(std::string_view target) {
    if (target.size() < 5 || !StartsWithUpper(target, "VAR(") || !target.ends_with(')'))
        return std::nullopt;
    const std::string_view term = target.substr(4, target.size() - 5);
    if (term.empty()) return std::nullopt;
    return term;
}

// The variable a calculated index names: its value rounded to the nearest whole number, halves
// to the even neighbour as the engine rounds, when it lies from 0 up to below kReadableVariables.
std::optional<std::size_t> VariableSlot(std::string_view index) {
    const double number = HasValue(index) ? ReadNumber(index) : -1;
    if (number < 0 || number >= kReadableVariables) return std::nullopt;
    return static_cast<std::size_t>(std::nearbyint(number));
}

}  // namespace

std::string ScriptRun::Calculate(std::string_view term) const {
    return m_evaluator.Term(term, m_values.variables);
}

void ScriptRun::Execute(std::string_view storedLine) {
    const std::string_view line = TrimBlanks(storedLine);
    const auto [word, arguments] = SplitCommand(line);
    const std::string command = AsciiUpper(word);
    if (command == "DISPLAY") {
        Display(arguments);
    } else if (command == "SET") {
        Set(arguments);
    } else if (command == "DRAW") {
        Draw(arguments, line);
    } else if (const std::optional<int> code = DrawCodeOfKeyword(command)) {
        // A drawing keyword runs as the DRAW line of its code: CIRCLE 0,0,5 as DRAW 30,0,0,5.
        m_drawLine.assign(std::to_string(*code)).append(",").append(arguments);
        Draw(m_drawLine, line);
    }
}

// Shows a label, a labelled value or a separator on a display line: the named one, or the next
// free one.
void ScriptRun::Display(std::string_view arguments) {
    const DisplayArguments display = ParseDisplay(arguments);
    const int target = DisplayTarget(display.lineTerm);
    if (IsSeparator(display.binding)) {
        // A separator marks nothing and is never the maximum.
        PutLine(target, kSeparatorLine);
        m_log.Report(MessageId::DisplayingSeparator, LogCategory::Display);
        return;
    }

    // Lines counted on past the last slot show their text but have no binding, entered value or
    // written mark.
    std::optional<std::size_t> slot;
    if (target < kDisplaySlots) slot = static_cast<std::size_t>(target);
    if (slot) Bind(*slot, display.binding);
    const DisplayText shown = Shown(m_values, slot, display);

    if (target >= kNamedDisplayLines)
        m_log.Report(MessageId::DisplayMaximumReached, LogCategory::Errors);
    if (slot) {
        if (m_written[*slot])
            m_log.Report(
                MessageId::DisplayLineOverwritten, std::to_string(target), LogCategory::Errors);
        m_written[*slot] = true;
    }
    PutLine(target, shown.text);
    m_log.Report(shown.message, shown.logged, LogCategory::Display);
}

// The line a DISPLAY names: its term's value rounded down, when that is a line from 0 to 31.
// An empty term or one without a value takes the next free line; a value naming another line
// takes it too, and is reported.
int ScriptRun::DisplayTarget(std::string_view lineTerm) {
    if (lineTerm.empty()) return m_currentLine;
    const std::string result = Calculate(lineTerm);
    if (!HasValue(result)) return m_currentLine;
    const double line = std::floor(ReadNumber(result));
    if (line < 0 || line >= kNamedDisplayLines) {
        std::string text = FillMarker(
            MessageText(MessageId::DisplayInvalidLine), "%", std::to_string(m_currentLine));
        m_log.Append("  " + FillMarker(std::move(text), "$", result), LogCategory::Errors);
        return m_currentLine;
    }
    return static_cast<int>(line);
}

// A binding var(term) binds the variable its term names, when that is one from 0 to 31; any other
// binding, or term, binds nothing and says nothing.
void ScriptRun::Bind(std::size_t slot, std::string_view binding) {
    const std::optional<std::string_view> term = BindingTerm(binding);
    if (!term) return;
    const std::string result = Calculate(*term);
    if (!HasValue(result)) return;
    const double variable = std::floor(ReadNumber(result));
    if (variable >= 0 && variable < kNamedDisplayLines)
        m_values.bindings[slot] = static_cast<int>(variable);
}

// A line below the next free one is replaced; any other is added, with empty lines before it up
// to its place.
void ScriptRun::PutLine(int target, std::string_view text) {
    if (target < m_currentLine) {
        m_list.Replace(target, text);
        return;
    }
    for (; m_currentLine < target; ++m_currentLine) m_list.Add({});
    m_list.Add(text);
    m_currentLine = target + 1;
}

// Calculates the term once and stores it in every var(...) target; other targets are skipped.
void ScriptRun::Set(std::string_view arguments) {
    const std::optional<SetArguments> set = ParseSet(arguments);
    if (!set) return;
    const std::string value = Calculate(set->term);
    if (value.empty() || !HasValue(value)) return;
    ForEachField(set->targets, [&](std::string_view target) {
        if (const std::optional<std::string_view> indexTerm = IndexTerm(target))
            SetTarget(*indexTerm, value);
        return true;
    });
}

void ScriptRun::SetTarget(std::string_view indexTerm, const std::string& value) {
    const std::string index = Calculate(indexTerm);
    const std::optional<std::size_t> slot = VariableSlot(index);
    if (!slot) {
        m_log.Report(MessageId::SetInvalidIndex, index, LogCategory::Errors);
        return;
    }
    const std::string previous = m_values.Variable(*slot);
    m_values.SetVariable(*slot, value);

    MessageId message = MessageId::SetValueWithPrevious;
    if (previous.empty())
        message = MessageId::SetValue;
    else if (previous == value)
        message = MessageId::SetValueUnchanged;
    // The target is named by its index as calculated, and by its alias where it has one.
    std::string name = index;
    if (*slot < m_aliases.Count()) name = m_aliases.Texts()[*slot] + " (var " + index + ")";
    std::string text = FillMarker(MessageText(message), "$2", value);
    text = FillMarker(std::move(text), "$3", previous);
    m_log.Append("  " + FillMarker(std::move(text), "$1", name), LogCategory::AliasSet);
}

}  // namespace abacor
