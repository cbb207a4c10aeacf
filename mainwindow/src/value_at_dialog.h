#pragma once
// Value at x…: a term for x, worked out as the calculator works a term, and every plotted
// function's value at that x, exactly as the engine gives it, worked out again on every change
// of the term. The values are selectable text and have a Copy button.

#include <QDialog>
#include <QString>

#include "abacor/script/function_plot.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace abacor {

class ValueAtDialog final : public QDialog {
    Q_OBJECT

public:
    ValueAtDialog(QWidget* parent, const GraphFunctionSlots& functions, const QString& x);

    // The values shown: "x = 2", an empty line, then one line per plotted function, "x^2 = 4",
    // or "1/x has no value".
    QString Values() const;

private:
    void Recalculate();

    GraphFunctionSlots m_functions;
    QLineEdit* m_x = nullptr;
    QPlainTextEdit* m_values = nullptr;
    QPushButton* m_copy = nullptr;
};

}  // namespace abacor
