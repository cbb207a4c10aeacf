#pragma once
// A save that failed is said, not passed over: the file is not where the user thinks. Said in a
// window-modal box, named "saveFailed", that goes when answered.

#include <QDir>
#include <QMessageBox>
#include <QString>

namespace abacor {

inline void ShowSaveFailure(QWidget* parent, const QString& title, const QString& path,
                            const QString& problem) {
    auto* box = new QMessageBox(
        QMessageBox::Warning,
        title,
        QMessageBox::tr("Cannot save %1: %2").arg(QDir::toNativeSeparators(path), problem),
        QMessageBox::Ok,
        parent);
    box->setObjectName("saveFailed");
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

}  // namespace abacor
