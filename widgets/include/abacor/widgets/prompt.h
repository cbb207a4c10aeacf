#pragma once
// The one way the windows ask the user for a text: a modal prompt that answers "" on Cancel.
// Tests replace it with a function that answers at once.

#include <QString>
#include <functional>

class QFont;
class QInputDialog;
class QWidget;

namespace abacor {

using PromptFunction =
    std::function<QString(const QString& title, const QString& prompt, const QString& defaultText)>;

// A modal input dialog over `parent`.
PromptFunction DialogPrompt(QWidget* parent);

// Asks where to save a picture: a file name, or "" on Cancel. `vectorToo`: SVG is offered beside
// PNG. Tests replace it with a function that answers at once.
using SaveFileFunction = std::function<QString(QWidget* parent, bool vectorToo)>;

// The file dialog: PNG, and SVG when offered; a name without an extension gets the one of the
// type chosen.
QString PictureSaveDialog(QWidget* parent, bool vectorToo);

// The least width of a prompt dialog that shows its whole title in a window manager's title bar
// and its prompt on one line.
int MinimumPromptWidth(const QFont& font, const QString& title, const QString& prompt);

// The dialog DialogPrompt shows, not yet shown: its text box takes a text of any length, and the
// dialog is as wide as the default text needs, and as its title and prompt need, up to the width
// of the screen.
QInputDialog* MakePromptDialog(QWidget* parent, const QString& title, const QString& prompt,
                               const QString& defaultText);

}  // namespace abacor
