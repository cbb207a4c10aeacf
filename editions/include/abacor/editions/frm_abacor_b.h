#pragma once
// frmAbacorB of the second release, variant b (abacor2b): one fixed advanced calculator with the
// 32 saved values.

#include <QWidget>

#include "abacor/widgets/prompt.h"

class QLabel;
class QLineEdit;
class QListWidget;

namespace abacor {

class LiveCalculation;
class SavedValuesList;

class FrmAbacorB : public QWidget {
    Q_OBJECT

public:
    explicit FrmAbacorB(PromptFunction prompt = {});

    void Recalculate();
    SavedValuesList* SavedValues() const { return m_savedValues; }

    QLineEdit* abInput = nullptr;
    QLineEdit* abOutput = nullptr;
    QLabel* abInfo = nullptr;
    QListWidget* abList = nullptr;
    QWidget* abAbout = nullptr;
    QLabel* abCopyright = nullptr;

private:
    LiveCalculation* m_live = nullptr;
    SavedValuesList* m_savedValues = nullptr;
};

}  // namespace abacor
