#pragma once
// frmMain of the third-release beta (abacor3a): the simple calculator, and with its check box
// ticked the advanced calculator with the 32 saved values.

#include <QWidget>

#include "abacor/common/mode_kind.h"
#include "abacor/widgets/prompt.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;

namespace abacor {

class CalculatorLines;
class SavedValuesList;

class BetaWindow : public QWidget {
    Q_OBJECT

public:
    explicit BetaWindow(PromptFunction prompt = {});

    // The check-box switch between the simple and the advanced calculator.
    void SwitchMode();
    void Recalculate();
    SavedValuesList* SavedValues() const;
    ModeKind Mode() const { return m_mode; }

    QCheckBox* eModeCheck = nullptr;
    QLineEdit* abInput = nullptr;
    QLineEdit* abOutput = nullptr;
    QLabel* abInfo = nullptr;
    QListWidget* abList = nullptr;
    QWidget* ePic0 = nullptr;
    QWidget* ePic1 = nullptr;
    QLabel* abCopyright = nullptr;

private:
    ModeKind m_mode = ModeKind::SimpleCalculator;
    CalculatorLines* m_lines = nullptr;
};

}  // namespace abacor
