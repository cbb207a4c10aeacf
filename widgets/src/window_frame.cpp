#include "abacor/widgets/window_frame.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

#include "abacor/widgets/controls.h"
#include "abacor/widgets/pictures.h"
#include "abacor/widgets/twips.h"

namespace abacor {

namespace {

constexpr const char* kProgramWindow = "abacorProgramWindow";

// A program's window is a plain widget, which assistive technology would be told is a client
// area ("filler"); it is told it is a window, named by its caption.
QAccessibleInterface* ProgramWindowAccessible(const QString& /*className*/, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget || !widget->isWindow() || !widget->property(kProgramWindow).toBool())
        return nullptr;
    return new QAccessibleWidget(widget, QAccessible::Window);
}

}  // namespace

void SetUpFixedWindow(QWidget* window, const char* name, int clientWidthTwips,
                      int clientHeightTwips, FrameButtons buttons, const QColor& accent) {
    window->setObjectName(name);
    static const bool kFactoryInstalled = [] {
        QAccessible::installFactory(ProgramWindowAccessible);
        return true;
    }();
    window->setProperty(kProgramWindow, kFactoryInstalled);
    Qt::WindowFlags flags =
        Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    if (buttons == FrameButtons::MinimizeAndClose) flags |= Qt::WindowMinimizeButtonHint;
    window->setWindowFlags(flags);
    window->setWindowIcon(ProgramIcon(accent));
    window->setFont(WindowFont());
    window->setFixedSize(Twips(clientWidthTwips), Twips(clientHeightTwips));
}

}  // namespace abacor
