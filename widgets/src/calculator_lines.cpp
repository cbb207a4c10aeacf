/*
 * Builds the input, result and help lines on the window and ties them to a LiveCalculation, the
 * saved values list and the result keys, all of which this object owns. Show records the
 * calculator shown in m_kind, and Calculation reads it on every recalculation, so outside a
 * calculator every term answers nothing. The advanced calculator evaluates against the saved
 * values' current slots, which the list edits and then recalculates through this object.
 */
#include "abacor/widgets/calculator_lines.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "abacor/engine.h"
#include "abacor/widgets/controls.h"
#include "abacor/widgets/frm_main_layout.h"
#include "abacor/widgets/live_calculation.h"
#include "abacor/widgets/qt_text.h"
#include "abacor/widgets/result_keys.h"

namespace abacor {

// settings.edition is dereferenced at once and must not be null; the lines are created first
// because the helpers below take them.
CalculatorLines::CalculatorLines(QWidget* window, QListWidget* list,
                                 CalculatorLinesSettings settings, PromptFunction prompt)
    : QObject(window),
      m_edition(*settings.edition),
      m_helpNamesVar(settings.helpNamesVar),
      m_listShared(settings.listShared) {
    abInput = InputLine(window, "abInput", layout::kInput);
    abOutput = ResultLine(window, settings.outputReadOnly, settings.outputPlace);
    abInfo = HelpLabel(window, layout::kInfo);

    m_live = new LiveCalculation(
        abInput,
        [this](const std::string& term) { return Calculation(term); },
        [this](const QString& result) { ShowResult(abOutput, result); },
        this);
    m_savedValues = new SavedValuesList(
        list,
        abInput,
        abOutput,
        std::move(settings.savedValues),
        std::move(prompt),
        [this] { Recalculate(); },
        this);
    m_keys = new ResultKeys(window, abInput, [this] { return abOutput->text(); });
}

// An empty m_kind compares unequal to both kinds, so with no calculator shown the result is
// nullopt.
std::optional<std::string> CalculatorLines::Calculation(const std::string& term) const {
    if (m_kind == ModeKind::SimpleCalculator) return Calculate(term, false, true, m_edition);
    // All 32 slots are reachable, var(31) included.
    if (m_kind == ModeKind::AdvancedCalculator)
        return Evaluate(
            term, false, false, m_savedValues->Values(), SavedValuesList::kSlots, m_edition);
    return std::nullopt;
}

// These lines are joined with a bare CR, the advanced ones with CR LF; DisplayText turns both into
// line feeds for the label.
std::string CalculatorLines::SimpleHelp() const {
    return Calculate("BASIC", false, true, m_edition) + "\r" +
           Calculate("ADVANCED", false, true, m_edition);
}

// The third line gets one reachable slot when helpNamesVar is set and none otherwise, which
// decides whether the engine appends "var()".
std::string CalculatorLines::AdvancedHelp() const {
    return Calculate("basic", false, false, m_edition) + "\r\n" +
           Calculate("advanced", false, false, m_edition) + "\r\n" +
           Evaluate("professional",
                    false,
                    false,
                    m_savedValues->Values(),
                    m_helpNamesVar ? 1 : 0,
                    m_edition);
}

void CalculatorLines::Show(ModeKind kind) {
    const bool calculator =
        kind == ModeKind::SimpleCalculator || kind == ModeKind::AdvancedCalculator;
    m_kind = calculator ? std::optional(kind) : std::nullopt;
    abInput->setVisible(calculator);
    abOutput->setVisible(calculator);
    abInfo->setVisible(calculator);
    m_savedValues->SetActive(kind == ModeKind::AdvancedCalculator);
    if (kind == ModeKind::SimpleCalculator) {
        abInfo->setText(DisplayText(SimpleHelp()));
    } else if (kind == ModeKind::AdvancedCalculator) {
        abInfo->setText(DisplayText(AdvancedHelp()));
        if (m_listShared) m_savedValues->Refill();
    }
    m_keys->SetActive(calculator);
}

void CalculatorLines::Recalculate() {
    m_live->Recalculate();
}

}  // namespace abacor
