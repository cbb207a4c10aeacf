#pragma once
// Abakor, the window of the first release (abacor): an input line, a result label and one help
// line, calculating live with the first engine edition.

#include <QWidget>

class QLabel;
class QLineEdit;

namespace abacor {

class LiveCalculation;

class Abakor : public QWidget {
    Q_OBJECT

public:
    Abakor();

    QLineEdit* A1 = nullptr;
    QLabel* A2 = nullptr;
    QLabel* lInfo = nullptr;
    QLabel* Picture1 = nullptr;

private:
    LiveCalculation* m_live = nullptr;
};

}  // namespace abacor
