/*
 * Gives each earlier window the frame it shares: an object name, a title bar with close and
 * optionally minimize buttons, the accent-coloured icon, the window font and a fixed size
 * converted from twips.
 */
#include "editions/window_setup.h"

#include <QWidget>

#include "widgets/controls.h"
#include "widgets/pictures.h"
#include "widgets/twips.h"

namespace abacor {

void SetUpFixedWindow(QWidget* window, const char* name, int clientWidthTwips,
                      int clientHeightTwips, FrameButtons buttons, const QColor& accent) {
    window->setObjectName(name);
    // With CustomizeWindowHint only the hints listed show, so no maximize button.
    Qt::WindowFlags flags =
        Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    if (buttons == FrameButtons::MinimizeAndClose) flags |= Qt::WindowMinimizeButtonHint;
    window->setWindowFlags(flags);
    window->setWindowIcon(ProgramIcon(accent));
    window->setFont(WindowFont());
    // A fixed size leaves nothing to resize.
    window->setFixedSize(Twips(clientWidthTwips), Twips(clientHeightTwips));
}

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace abacor
