#pragma once
// What the earlier windows share in their frame: fixed size from twips, font, icon, buttons.

#include <QColor>
#include <string>

class QWidget;

namespace abacor {

enum class FrameButtons { MinimizeAndClose, CloseOnly };

// A window of the given client size in twips that the user cannot resize.
void SetUpFixedWindow(QWidget* window, const char* name, int clientWidthTwips,
                      int clientHeightTwips, FrameButtons buttons, const QColor& accent);

QString Text(const std::string& text);

}  // namespace abacor
