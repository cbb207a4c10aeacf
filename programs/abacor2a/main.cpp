#include <QApplication>

#include "abacor/editions/frm_abacor_a.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    abacor::FrmAbacorA window;
    window.show();
    return application.exec();
}
