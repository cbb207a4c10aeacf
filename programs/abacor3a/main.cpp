#include <QApplication>

#include "abacor/editions/beta_window.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    abacor::BetaWindow window;
    window.show();
    return application.exec();
}
