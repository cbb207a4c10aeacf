#pragma once
// The keyboard's ways into a list with a pop-up menu, alike for the saved values and for the
// graph functions and display lines: the Menu key or Shift+F10 opens the menu at the current
// line, and a list that gets the focus from the keyboard selects its current line, so that Enter
// edits it at once. The mouse's way in: the right button selects the line it is pressed on.

#include <QPoint>

class QEvent;
class QListWidget;

namespace abacor {

// Whether `event` is a key press that opens a context menu: the Menu key or Shift+F10.
bool IsMenuKeyPress(const QEvent* event);

// Where a menu opened from the keyboard appears, in global coordinates: just under the current
// line, which is scrolled into view first, or at the list's top left corner without one.
QPoint MenuPlaceAtCurrentLine(QListWidget* list);

// On a focus-in event that came from the keyboard, selects the list's current line, the first
// one when there is none. Focus from a mouse click leaves the selection to the click: the right
// button does not change the selection.
void SelectCurrentLineOnKeyboardFocus(QListWidget* list, const QEvent* event);

// The right button pressed at `position` in the list's viewport selects the line under the
// pointer, so that the menu it opens works on the line clicked; pressed below the last line it
// selects none, and the menu's commands find no line.
void SelectLineUnderPointer(QListWidget* list, QPoint position);

}  // namespace abacor
