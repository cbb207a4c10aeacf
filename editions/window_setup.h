#pragma once
// What the earlier windows share in their frame: fixed size from twips, font, icon, buttons.

#include <QColor>
#include <string>

class QLineEdit;
class QWidget;

namespace abacor {

enum class FrameButtons { MinimizeAndClose, CloseOnly };

// A window of the given client size in twips that the user cannot resize.
void SetUpFixedWindow(QWidget* window, const char* name, int clientWidthTwips, int clientHeightTwips,
                      FrameButtons buttons, const QColor& accent);

// A single-line text box at its twip place.
QLineEdit* LineAt(QWidget* parent, const char* name, int left, int top, int width, int height);

QString Text(const std::string& text);

}  // namespace abacor
