#pragma once
// The simple and the advanced calculator of frmMain: the input, result and help lines, the live
// calculation, and the 32 saved values in the shared list. The frame places the list and says
// which kind of mode is shown; this panel fills its lines and asks the engine.

#include <QObject>
#include <optional>

#include "abacor/script/mode_list.h"
#include "abacor/widgets/prompt.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QWidget;

namespace abacor {

class LiveCalculation;
class SavedValuesList;

class CalculatorPanel : public QObject {
    Q_OBJECT

public:
    // Creates the input, result and help lines on `window`; the saved values live in `list`.
    CalculatorPanel(QWidget* window, QListWidget* list, PromptFunction prompt);

    // Shows the lines and fills them for `kind`; any kind but the two calculators hides them and
    // stops calculating.
    void Show(ModeKind kind);

    // Calculates the term, or its selected part, while a calculator is shown.
    void Recalculate();

    SavedValuesList* SavedValues() const { return m_savedValues; }

    QLineEdit* abInput = nullptr;
    QLineEdit* abOutput = nullptr;
    QLabel* abInfo = nullptr;

private:
    std::optional<ModeKind> m_kind;  // the calculator shown, or none
    LiveCalculation* m_live = nullptr;
    SavedValuesList* m_savedValues = nullptr;
};

}  // namespace abacor
