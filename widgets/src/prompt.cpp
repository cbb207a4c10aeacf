#include "abacor/widgets/prompt.h"

#include <QInputDialog>
#include <QPointer>

namespace abacor {

PromptFunction DialogPrompt(QWidget* parent) {
    return [window = QPointer<QWidget>(parent)](
               const QString& title, const QString& prompt, const QString& defaultText) {
        bool accepted = false;
        const QString answer =
            QInputDialog::getText(window, title, prompt, QLineEdit::Normal, defaultText, &accepted);
        return accepted ? answer : QString();
    };
}

}  // namespace abacor
