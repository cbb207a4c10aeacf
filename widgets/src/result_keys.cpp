/*
 * Window-wide shortcuts for a term line. Ctrl+R copies the result a callback gives, and it exists
 * only when such a callback is given. Esc empties the line and moves focus back to it. SetActive
 * switches both shortcuts on or off.
 */
#include "abacor/widgets/result_keys.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QShortcut>
#include <utility>

namespace abacor {

ResultKeys::ResultKeys(QWidget* window, QLineEdit* input, Result result)
    : QObject(window),
      m_input(input),
      m_result(std::move(result)),
      m_copy(m_result ? new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_R), window) : nullptr),
      m_clear(new QShortcut(QKeySequence(Qt::Key_Escape), window)) {
    // Without a result callback there is no copy shortcut, so m_copy is checked here and in
    // SetActive.
    if (m_copy) connect(m_copy, &QShortcut::activated, this, &ResultKeys::CopyResult);
    connect(m_clear, &QShortcut::activated, this, &ResultKeys::ClearInput);
}

void ResultKeys::SetActive(bool active) {
    if (m_copy) m_copy->setEnabled(active);
    m_clear->setEnabled(active);
}

void ResultKeys::CopyResult() const {
    if (!m_result) return;
    const QString result = m_result();
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(result, QClipboard::Clipboard);
    // Where there is a primary selection, a middle click pastes the result as well.
    if (clipboard->supportsSelection()) clipboard->setText(result, QClipboard::Selection);
}

void ResultKeys::ClearInput() const {
    m_input->clear();
    // The shortcut reason marks this focus as coming from the keyboard.
    m_input->setFocus(Qt::ShortcutFocusReason);
}

}  // namespace abacor
