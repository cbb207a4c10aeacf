/*
 * Owns the calculator lines of the window and the live calculation behind them, while the window
 * owns the list box that the saved values share. Show sets m_kind and the evaluator reads it at
 * each call, so while no calculator is shown it gives no result. In the advanced kind the
 * evaluator sees all 32 saved values, and a changed value asks for a recalculation. Show itself
 * does not recalculate.
 */
#include "calculator_panel.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "abacor/engine.h"
#include "abacor/script/message_catalogue.h"
#include "abacor/script/mode_list.h"
#include "abacor/widgets/controls.h"
#include "abacor/widgets/frm_main_layout.h"
#include "abacor/widgets/live_calculation.h"
#include "abacor/widgets/qt_text.h"
#include "abacor/widgets/saved_values_list.h"

namespace abacor {

CalculatorPanel::CalculatorPanel(QWidget* window, QListWidget* list, PromptFunction prompt)
    : QObject(window) {
    abInput = InputLine(window, "abInput", layout::kInput);
    abOutput = ResultLine(window, true, layout::kOutput);
    abInfo = HelpLabel(window, layout::kInfo);

    m_live = new LiveCalculation(
        abInput,
        [this](const std::string& term) -> std::optional<std::string> {
            // An empty m_kind matches neither test, so the evaluator returns nullopt.
            if (m_kind == ModeKind::SimpleCalculator) return Calculate(term, false, true);
            // All 32 slots are reachable, var(31) included.
            if (m_kind == ModeKind::AdvancedCalculator)
                return Evaluate(
                    term, false, false, m_savedValues->Values(), SavedValuesList::kSlots);
            return std::nullopt;
        },
        [this](const QString& result) { ShowResult(abOutput, result); },
        this);

    SavedValuesSettings settings;
    // Saved values are annotated by the engine's Calculate applied to their text.
    settings.annotation = [](const std::string& text) { return Calculate(text, true, true); };
    settings.editTitle = ToQString(MessageText(MessageId::EnterValueTitle));
    settings.editPrompt = ToQString(MessageText(MessageId::EnterValuePrompt));
    m_savedValues = new SavedValuesList(
        list, abInput, abOutput, settings, std::move(prompt), [this] { Recalculate(); }, this);
}

void CalculatorPanel::Show(ModeKind kind) {
    const bool calculator =
        kind == ModeKind::SimpleCalculator || kind == ModeKind::AdvancedCalculator;
    // Any other kind clears m_kind, so a later recalculation gives no result.
    m_kind = calculator ? std::optional(kind) : std::nullopt;
    abInput->setVisible(calculator);
    abOutput->setVisible(calculator);
    abInfo->setVisible(calculator);
    m_savedValues->SetActive(kind == ModeKind::AdvancedCalculator);
    if (kind == ModeKind::SimpleCalculator) {
        abInfo->setText(DisplayText(Calculate("BASIC", false, true) + "\r" +
                                    Calculate("ADVANCED", false, true)));
    } else if (kind == ModeKind::AdvancedCalculator) {
        abInfo->setText(DisplayText(Calculate("basic", false, false) + "\r\n" +
                                    Calculate("advanced", false, false) + "\r\n" +
                                    Calculate("professional", false, false)));
        // Refilled only for the advanced kind, after SetActive has turned the list on.
        m_savedValues->Refill();
    }
}

void CalculatorPanel::Recalculate() {
    m_live->Recalculate();
}

}  // namespace abacor
