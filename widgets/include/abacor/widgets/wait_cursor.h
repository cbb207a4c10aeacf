#pragma once
// A wait cursor over the program for as long as the object lives: a script run or a plot keeps
// the window busy and unable to answer, and the cursor says so. A run that is over in a moment
// changes the cursor too briefly to be seen.

#include <QCursor>
#include <QGuiApplication>

namespace abacor {

class WaitCursor {
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace abacor
