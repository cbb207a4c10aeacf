#include "abacor/widgets/list_gestures.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <utility>

namespace abacor {

namespace {

// The Menu key or Shift+F10.
bool IsMenuKeyPress(const QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    const Qt::KeyboardModifiers modifiers =
        key->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier);
    return (key->key() == Qt::Key_Menu && modifiers == Qt::NoModifier) ||
           (key->key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier);
}

// Focus from the keyboard selects the current line, the first one when there is none, so that
// Enter edits it at once; focus from a click leaves the selection to the click.
void SelectCurrentLineOnKeyboardFocus(QListWidget* list, const QEvent* event) {
    if (list->count() == 0) return;
    const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
    if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason &&
        reason != Qt::ShortcutFocusReason && reason != Qt::OtherFocusReason)
        return;
    if (!list->currentItem()) list->setCurrentRow(0);
    if (QListWidgetItem* current = list->currentItem()) {
        if (!current->isSelected()) {
            list->clearSelection();
            current->setSelected(true);
        }
    }
}

// The right button selects the line under the pointer, so that its menu works on the line
// clicked; pressed below the last line it selects none, and the commands find no line.
void SelectLineUnderPointer(QListWidget* list, QPoint position) {
    QListWidgetItem* line = list->itemAt(position);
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

}  // namespace

ListGestures::ListGestures(QListWidget* list, QMenu* menu, Commands commands, QObject* parent)
    : QObject(parent),
      m_list(list),
      m_viewport(list->viewport()),
      m_menu(menu),
      m_commands(std::move(commands)) {
    // The list's own context menu would swallow the right button; the menu opens on its release.
    m_list->setContextMenuPolicy(Qt::PreventContextMenu);
    m_list->installEventFilter(this);
    m_viewport->installEventFilter(this);
}

QPoint ListGestures::MenuPlaceAtCurrentLine(QListWidget* list) {
    QListWidgetItem* current = list->currentItem();
    if (!current) return list->viewport()->mapToGlobal(QPoint(0, 0));
    list->scrollToItem(current);
    const QRect line = list->visualItemRect(current);
    return list->viewport()->mapToGlobal(QPoint(line.left(), line.bottom() + 1));
}

bool ListGestures::eventFilter(QObject* watched, QEvent* event) {
    if (!m_active) return QObject::eventFilter(watched, event);
    const QEvent::Type type = event->type();
    // Compared by address only: the list sends events while it is being destroyed, when none of
    // its functions may be called any more.
    if (watched == m_viewport) {
        if (type == QEvent::MouseButtonDblClick) {
            m_commands.edit();
            return true;
        }
        const auto* mouse = dynamic_cast<QMouseEvent*>(event);
        if (mouse && mouse->button() == Qt::RightButton) {
            if (type == QEvent::MouseButtonPress)
                SelectLineUnderPointer(m_list, mouse->position().toPoint());
            if (type == QEvent::MouseButtonRelease)
                m_menu->popup(mouse->globalPosition().toPoint());
            return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease;
        }
    } else if (watched == m_list && IsMenuKeyPress(event)) {
        m_menu->popup(MenuPlaceAtCurrentLine(m_list));
        return true;
    } else if (watched == m_list && type == QEvent::FocusIn) {
        SelectCurrentLineOnKeyboardFocus(m_list, event);
    } else if (watched == m_list && m_commands.clear) {
        const auto* key = dynamic_cast<QKeyEvent*>(event);
        if (key && type == QEvent::KeyPress &&
            (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            m_commands.edit();
            return true;
        }
        if (key && type == QEvent::KeyRelease && key->key() == Qt::Key_Delete &&
            !key->isAutoRepeat()) {
            m_commands.clear();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace abacor
