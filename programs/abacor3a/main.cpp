#include <QApplication>

#include "abacor/editions/beta_window.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // Ties the window to its desktop entry: its icon and name in the desktop's task list.
    QGuiApplication::setDesktopFileName("org.example.abacor.Abacor3a");
    abacor::BetaWindow window;
    window.show();
    return application.exec();
}
