#pragma once
// eModeSelect, the mode list. A mode switch resizes the window, so the list changes its entry by
// the mouse wheel only while it has the focus: a wheel turned over it in passing changes
// nothing. Its drop-down is no wider than the window, however long an entry, and the separator
// entries (a text of hyphens, which stays their text) are drawn as a line across it and read as
// "separator" by assistive technology.
//
// The list tells apart two ways of choosing. A choice made in the opened list (or by the
// program) is reported by Chosen, also when it is the entry already shown, so that choosing a
// project again reads its script again. Stepping through the closed list with the keys or the
// wheel goes to the next entry that switches the mode, passing over the separators and the
// entries that do nothing; the window answers each step through the step handler.

#include <QComboBox>
#include <functional>

namespace abacor {

class ModeSelect : public QComboBox {
    Q_OBJECT

public:
    // Tries the entry at `index` as a step: answers whether the mode switched to it. When it did
    // not, the list shows the entry of the mode in effect again.
    using StepHandler = std::function<bool(int index)>;

    explicit ModeSelect(QWidget* parent);

    // Whether the entry's text is a separator's: hyphens only.
    static bool IsSeparatorText(const QString& text);

    void SetStepHandler(StepHandler handler) { m_stepHandler = std::move(handler); }

    // Marks the separators for assistive technology; called once the entries are in.
    void MarkSeparators();

    void showPopup() override;
    void hidePopup() override;

signals:
    // An entry was chosen in the opened list, or set by the program.
    void Chosen(int index);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Tries the entries from `from` on in `direction` (1 or -1) until one switches the mode.
    void StepFrom(int from, int direction);
    void IndexChanged(int index);
    void Activated(int index);

    StepHandler m_stepHandler;
    QObject* m_list = nullptr;      // the opened list's view
    QObject* m_listArea = nullptr;  // and its viewport, which takes the mouse
    // While a key or the wheel is handled by the combo box itself (typing an entry's first
    // letters): its change of entry is a step, reported when it is activated.
    bool m_stepping = false;
    // A release or Enter in the opened list is being handled: a change of entry it makes is
    // followed by its activation, which then reports nothing more.
    bool m_choosingInList = false;
    int m_changedTo = -1;
};

}  // namespace abacor
