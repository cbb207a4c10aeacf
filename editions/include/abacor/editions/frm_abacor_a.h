#pragma once
// frmAbacorA of the second release, variant a (abacor2a): a bare one-line simple calculator.

#include <QWidget>

class QLabel;
class QLineEdit;

namespace abacor {

class LiveCalculation;

class FrmAbacorA : public QWidget {
    Q_OBJECT

public:
    FrmAbacorA();

    QLineEdit* abInput = nullptr;
    QLineEdit* abOutput = nullptr;
    QLabel* abInfo = nullptr;
    QLabel* abCopyRight = nullptr;

private:
    LiveCalculation* m_live = nullptr;
};

}  // namespace abacor
