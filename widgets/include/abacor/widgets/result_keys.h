#pragma once
// The keys a calculator window answers beyond typing, wherever its focus is: Ctrl+R copies the
// result as shown to the clipboard and the primary selection, and Esc clears the input line
// (which recalculates) and puts the cursor there.

#include <QObject>
#include <QString>
#include <functional>

class QLineEdit;
class QShortcut;
class QWidget;

namespace abacor {

class ResultKeys : public QObject {
    Q_OBJECT

public:
    using Result = std::function<QString()>;

    // Without a `result` function there is no Ctrl+R: a window whose result is not for copying.
    ResultKeys(QWidget* window, QLineEdit* input, Result result);

    // The keys work only while the window shows a calculator.
    void SetActive(bool active);

    void CopyResult() const;
    void ClearInput() const;

private:
    QLineEdit* m_input;
    Result m_result;
    QShortcut* m_copy;  // null without a result to copy
    QShortcut* m_clear;
};

}  // namespace abacor
