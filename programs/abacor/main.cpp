#include <QApplication>

#include "abacor/editions/abakor.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    abacor::Abakor window;
    window.show();
    return application.exec();
}
