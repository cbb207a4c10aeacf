#include <QApplication>

#include "abacor/editions/frm_abacor_b.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // Ties the window to its desktop entry: its icon and name in the desktop's task list.
    QGuiApplication::setDesktopFileName("org.example.abacor.Abacor2b");
    abacor::FrmAbacorB window;
    window.show();
    return application.exec();
}
