#include <QApplication>
#include <QFileInfo>

#include "abacor/mainwindow/main_window.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // Ties the window to its desktop entry: its icon and name in the desktop's task list.
    QGuiApplication::setDesktopFileName("org.example.abacor.Abacor3");
    // The project file lives beside the program and is named after it.
    const QFileInfo program(QCoreApplication::applicationFilePath());
    abacor::MainWindow window({program.absolutePath(), program.fileName(), {}, {}, {}});
    window.show();
    return application.exec();
}
