#include "abacor/widgets/prompt.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <algorithm>

#include "abacor/widgets/term_line.h"

namespace abacor {

namespace {

// Pixels beside a title in a window manager's title bar: the window's icon and its buttons.
constexpr int kTitleBarFurniture = 160;
// Pixels around a dialog's contents.
constexpr int kDialogMargins = 40;

}  // namespace

int MinimumPromptWidth(const QFont& font, const QString& title, const QString& prompt) {
    // A window manager writes the title in a bold face, often a larger one, between the window's
    // icon and its buttons: room for the title at a quarter larger, and for an icon and three
    // buttons beside it.
    QFont titleFont = font;
    titleFont.setBold(true);
    const int titleWidth =
        QFontMetrics(titleFont).horizontalAdvance(title) * 5 / 4 + kTitleBarFurniture;
    // The prompt stands on one line, within the dialog's margins.
    const int promptWidth = QFontMetrics(font).horizontalAdvance(prompt) + kDialogMargins;
    return std::max(titleWidth, promptWidth);
}

QInputDialog* MakePromptDialog(QWidget* parent, const QString& title, const QString& prompt,
                               const QString& defaultText) {
    auto* dialog = new QInputDialog(parent);
    dialog->setWindowTitle(title);
    dialog->setLabelText(prompt);
    dialog->setInputMode(QInputDialog::TextInput);
    dialog->setTextEchoMode(QLineEdit::Normal);
    // A saved value may be a term far longer than a line edit keeps by default.
    auto* line = dialog->findChild<QLineEdit*>();
    if (line) {
        line->setMaxLength(TermLine::kMaxLength);
        line->setAccessibleName(prompt);
    }
    dialog->setTextValue(defaultText);

    int width = dialog->sizeHint().width();
    if (line) {
        // The text box grows by what the text needs beyond the box's own width; the dialog's
        // margins and buttons stay as they are.
        const QFontMetrics metrics(line->font());
        const int needed = metrics.horizontalAdvance(defaultText) + metrics.averageCharWidth() * 2;
        width += std::max(0, needed - line->sizeHint().width());
    }
    width = std::max(width, MinimumPromptWidth(dialog->font(), title, prompt));
    const QScreen* screen =
        parent && parent->screen() ? parent->screen() : QGuiApplication::primaryScreen();
    if (screen) width = std::min(width, screen->availableGeometry().width());
    dialog->resize(width, dialog->sizeHint().height());
    return dialog;
}

PromptFunction DialogPrompt(QWidget* parent) {
    return [window = QPointer<QWidget>(parent)](
               const QString& title, const QString& prompt, const QString& defaultText) {
        // The window may go while the dialog is open; the dialog then goes with it.
        const QPointer<QInputDialog> dialog = MakePromptDialog(window, title, prompt, defaultText);
        const bool accepted = dialog->exec() == QDialog::Accepted;
        QString answer = dialog && accepted ? dialog->textValue() : QString();
        delete dialog;
        return answer;
    };
}

QString PictureSaveDialog(QWidget* parent, bool vectorToo) {
    QString filters = QStringLiteral("PNG image (*.png)");
    if (vectorToo) filters += QStringLiteral(";;SVG drawing (*.svg)");
    QString chosen;
    QString path = QFileDialog::getSaveFileName(
        parent, QStringLiteral("Save picture"), QStringLiteral("picture.png"), filters, &chosen);
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty())
        path += chosen.contains(QStringLiteral("*.svg")) ? QStringLiteral(".svg")
                                                         : QStringLiteral(".png");
    return path;
}

}  // namespace abacor
