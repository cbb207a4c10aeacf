#include <QApplication>

#include "abacor/editions/frm_abacor_a.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // Ties the window to its desktop entry: its icon and name in the desktop's task list.
    QGuiApplication::setDesktopFileName("org.example.abacor.Abacor2a");
    abacor::FrmAbacorA window;
    window.show();
    return application.exec();
}
