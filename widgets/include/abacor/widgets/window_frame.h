#pragma once
// The frame every window of the five programs shares: fixed size from twips, font, icon, buttons.

#include <QColor>

class QWidget;

namespace abacor {

enum class FrameButtons { MinimizeAndClose, CloseOnly };

// A window of the given client size in twips that the user cannot resize.
void SetUpFixedWindow(QWidget* window, const char* name, int clientWidthTwips,
                      int clientHeightTwips, FrameButtons buttons, const QColor& accent);

}  // namespace abacor
