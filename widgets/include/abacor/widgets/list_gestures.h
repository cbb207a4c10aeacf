#pragma once
// The mouse and key gestures of a list whose lines have a pop-up menu of commands, alike for the
// saved values and for the graph functions and display lines: a double click edits the line,
// the right button selects the line it is pressed on and opens the menu on its release, the Menu
// key or Shift+F10 opens the menu under the current line, and a list that gets the focus from the
// keyboard selects its current line. Where a window has key gestures, Enter edits the selected
// line and Delete (on its release) clears it. What editing and clearing mean is the owner's.

#include <QObject>
#include <QPoint>
#include <functional>

class QEvent;
class QListWidget;
class QMenu;
class QWidget;

namespace abacor {

class ListGestures : public QObject {
    Q_OBJECT

public:
    struct Commands {
        std::function<void()> edit;
        std::function<void()> clear;  // empty where the window has no key gestures
    };

    // Watches `list` while active; `menu` opens for the right button and the menu keys.
    ListGestures(QListWidget* list, QMenu* menu, Commands commands, QObject* parent);

    // Several owners can watch one list; only the active one acts.
    void SetActive(bool active) { m_active = active; }

    // Where a menu opened from the keyboard appears, in global coordinates: just under the
    // current line, which is scrolled into view first, or at the list's top left corner without
    // one.
    static QPoint MenuPlaceAtCurrentLine(QListWidget* list);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QListWidget* m_list;
    QWidget* m_viewport;  // the list's, where the mouse events arrive
    QMenu* m_menu;
    Commands m_commands;
    bool m_active = false;
};

}  // namespace abacor
