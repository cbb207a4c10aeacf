#include <QApplication>

#include "abacor/editions/frm_abacor_b.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    abacor::FrmAbacorB window;
    window.show();
    return application.exec();
}
