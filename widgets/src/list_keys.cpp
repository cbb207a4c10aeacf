/*
 * Helpers that turn keyboard and pointer gestures on a list widget into selection changes and menu
 * positions; they act on events a caller hands over. A menu position is worked out from the
 * current line, so the selection helpers decide which line a menu or command will find.
 */
#include "abacor/widgets/list_keys.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QListWidget>

namespace abacor {

bool IsMenuKeyPress(const QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    // The keypad flag is masked off, so a press that carries it still counts; any other modifier
    // rejects the press.
    const Qt::KeyboardModifiers modifiers =
        key->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier);
    return (key->key() == Qt::Key_Menu && modifiers == Qt::NoModifier) ||
           (key->key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier);
}

QPoint MenuPlaceAtCurrentLine(QListWidget* list) {
    QListWidgetItem* current = list->currentItem();
    // With no current line, the menu opens at the viewport's top left corner in screen
    // coordinates.
    if (!current) return list->viewport()->mapToGlobal(QPoint(0, 0));
    list->scrollToItem(current);
    const QRect line = list->visualItemRect(current);
    // Scrolled into view first, so the rectangle is on screen; one pixel below its bottom edge
    // puts the menu just under the line, not over it.
    return list->viewport()->mapToGlobal(QPoint(line.left(), line.bottom() + 1));
}

void SelectCurrentLineOnKeyboardFocus(QListWidget* list, const QEvent* event) {
    // Only focus-in events are read as focus events; an empty list has nothing to select.
    if (event->type() != QEvent::FocusIn || list->count() == 0) return;
    const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
    // Mouse clicks, popups and window activation leave the selection as it is.
    if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason &&
        reason != Qt::ShortcutFocusReason && reason != Qt::OtherFocusReason)
        return;
    if (!list->currentItem()) list->setCurrentRow(0);
    if (QListWidgetItem* current = list->currentItem()) {
        // An already selected current line keeps any other selected lines too.
        if (!current->isSelected()) {
            list->clearSelection();
            current->setSelected(true);
        }
    }
}

void SelectLineUnderPointer(QListWidget* list, QPoint position) {
    QListWidgetItem* line = list->itemAt(position);
    // A point below the last line hits no item.
    if (!line) {
        list->clearSelection();
        return;
    }
    list->setCurrentItem(line);
    if (!line->isSelected()) {
        list->clearSelection();
        line->setSelected(true);
    }
}

}  // namespace abacor
