#pragma once
// The full release's window: the input line and the result line that follows every change.

#include <QLineEdit>
#include <QWidget>

namespace abacor {

class MainWindow : public QWidget {
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);

    QLineEdit* abInput = nullptr;
    QLineEdit* abOutput = nullptr;

public slots:
    // Calculates the input line and shows the result text as it comes back.
    void Recalculate();
};

}  // namespace abacor
