#include "abacor/widgets/window_frame.h"

#include <QWidget>

#include "abacor/widgets/controls.h"
#include "abacor/widgets/pictures.h"
#include "abacor/widgets/twips.h"

namespace abacor {

void SetUpFixedWindow(QWidget* window, const char* name, int clientWidthTwips,
                      int clientHeightTwips, FrameButtons buttons, const QColor& accent) {
    window->setObjectName(name);
    Qt::WindowFlags flags =
        Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    if (buttons == FrameButtons::MinimizeAndClose) flags |= Qt::WindowMinimizeButtonHint;
    window->setWindowFlags(flags);
    window->setWindowIcon(ProgramIcon(accent));
    window->setFont(WindowFont());
    window->setFixedSize(Twips(clientWidthTwips), Twips(clientHeightTwips));
}

}  // namespace abacor
