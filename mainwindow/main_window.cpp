#include "mainwindow/main_window.h"

#include <QFontDatabase>
#include <QVBoxLayout>

#include "abacor/engine.h"

namespace abacor {

MainWindow::MainWindow(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QString::fromStdString(Calculate("", true, false)));
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    abInput = new QLineEdit(this);
    abInput->setObjectName("abInput");
    abInput->setFont(font);
    abOutput = new QLineEdit(this);
    abOutput->setObjectName("abOutput");
    abOutput->setFont(font);
    abOutput->setReadOnly(true);
    abOutput->setAlignment(Qt::AlignRight);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(abInput);
    layout->addWidget(abOutput);
    connect(abInput, &QLineEdit::textChanged, this, &MainWindow::Recalculate);
    resize(420, 90);
    Recalculate();
}

void MainWindow::Recalculate() {
    abOutput->setText(QString::fromStdString(Calculate(abInput->text().toStdString(), false, true)));
}

}  // namespace abacor
