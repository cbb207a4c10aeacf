#include "abacor/widgets/term_line.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

namespace abacor {

QString PastedTerm(const QString& text) {
    QString term = text;
    if (term.endsWith(QStringLiteral("\r\n")))
        term.chop(2);
    else if (term.endsWith(u'\n') || term.endsWith(u'\r'))
        term.chop(1);
    // CR LF first, so that a Windows line break becomes one blank, not two.
    term.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    for (QChar& character : term)
        if (character == u'\n' || character == u'\r' || character == u'\t') character = u' ';
    return term;
}

TermLine::TermLine(QWidget* parent) : QLineEdit(parent) {
    setMaxLength(kMaxLength);
}

void TermLine::PasteAsOneLine(QClipboard::Mode mode) {
    if (isReadOnly()) return;
    const QString text = QGuiApplication::clipboard()->text(mode);
    // An empty clipboard leaves a selection in place, as a plain paste does.
    if (text.isEmpty()) return;
    insert(PastedTerm(text));
}

void TermLine::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste)) {
        PasteAsOneLine(QClipboard::Clipboard);
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TermLine::mouseReleaseEvent(QMouseEvent* event) {
    // The middle button pastes the primary selection where the press put the cursor.
    if (event->button() == Qt::MiddleButton && !isReadOnly() &&
        QGuiApplication::clipboard()->supportsSelection()) {
        deselect();
        PasteAsOneLine(QClipboard::Selection);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void TermLine::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The menu's Paste item is wired to the plain paste; it gets ours. The item is known by its
    // caption, translated as the line edit translates it, before the tab and the shortcut.
    const QString pasteCaption = QLineEdit::tr("&Paste");
    for (QAction* action : menu->actions()) {
        if (action->text().section(u'\t', 0, 0) != pasteCaption) continue;
        disconnect(action, &QAction::triggered, this, nullptr);
        connect(action, &QAction::triggered, this, [this] { PasteAsOneLine(); });
    }
    menu->popup(event->globalPos());
    event->accept();
}

void TermLine::dropEvent(QDropEvent* event) {
    const QMimeData* dropped = event->mimeData();
    if (!dropped || !dropped->hasText()) {
        QLineEdit::dropEvent(event);
        return;
    }
    // A drop is handed on as the same drop carrying the text made one line.
    QMimeData oneLine;
    oneLine.setText(PastedTerm(dropped->text()));
    QDropEvent copy(event->position(),
                    event->possibleActions(),
                    &oneLine,
                    event->buttons(),
                    event->modifiers(),
                    event->type());
    copy.setDropAction(event->dropAction());
    QLineEdit::dropEvent(&copy);
    event->setDropAction(copy.dropAction());
    event->setAccepted(copy.isAccepted());
}

}  // namespace abacor
