#pragma once
// The one way the windows ask the user for a text: a modal prompt that answers "" on Cancel.
// Tests replace it with a function that answers at once.

#include <QString>
#include <functional>

class QWidget;

namespace abacor {

using PromptFunction =
    std::function<QString(const QString& title, const QString& prompt, const QString& defaultText)>;

// A modal input dialog over `parent`.
PromptFunction DialogPrompt(QWidget* parent);

}  // namespace abacor
