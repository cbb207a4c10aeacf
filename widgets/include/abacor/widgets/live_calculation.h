#pragma once
// Recalculates a result control from an input line on every change of the text, every key
// release and every mouse-button release in it; a selection is calculated on its own.
// What the engine is asked, and whether at all, is the window's: it supplies the calculation.
// Each result is announced to assistive technology through the input line (AnnounceResult).

#include <QObject>
#include <functional>
#include <optional>
#include <string>

class QLineEdit;

namespace abacor {

class LiveCalculation : public QObject {
    Q_OBJECT

public:
    // The calculation answers the text to show, or nothing when the window is in no calculator
    // mode.
    using Calculation = std::function<std::optional<std::string>(const std::string& term)>;
    using Display = std::function<void(const QString& result)>;

    LiveCalculation(QLineEdit* input, Calculation calculation, Display display,
                    QObject* parent = nullptr);

    // The selected part of the input, or all of it when nothing is selected.
    static QString Term(const QLineEdit* input);

public slots:
    void Recalculate();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* m_input;
    Calculation m_calculation;
    Display m_display;
};

}  // namespace abacor
