#include <QApplication>

#include "mainwindow/main_window.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    abacor::MainWindow window;
    window.show();
    return application.exec();
}
