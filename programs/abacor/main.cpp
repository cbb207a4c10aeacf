#include <QApplication>

#include "abacor/editions/abakor.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // Ties the window to its desktop entry: its icon and name in the desktop's task list.
    QGuiApplication::setDesktopFileName("org.example.abacor.Abacor");
    abacor::Abakor window;
    window.show();
    return application.exec();
}
