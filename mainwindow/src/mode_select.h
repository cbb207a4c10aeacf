#pragma once
// eModeSelect, the mode list. A mode switch resizes the window, so the list changes its entry by
// the mouse wheel only while it has the focus: a wheel turned over it in passing changes
// nothing. Its drop-down is no wider than the window, however long an entry, and the separator
// entries (a text of hyphens, which stays their text) are drawn as a line across it.

#include <QComboBox>

namespace abacor {

class ModeSelect : public QComboBox {
    Q_OBJECT

public:
    explicit ModeSelect(QWidget* parent);

    // Whether the entry's text is a separator's: hyphens only.
    static bool IsSeparatorText(const QString& text);

    void showPopup() override;

protected:
    void wheelEvent(QWheelEvent* event) override;
};

}  // namespace abacor
