#pragma once
// The single-line text boxes of the calculators. A term may be as long as the engine takes it,
// so the box has no length limit of its own (a plain line edit keeps 32,767 characters and cuts
// a longer paste without a word). Text pasted in, by keyboard, context menu, middle button or
// drop, is made one line first; typed text and text the program sets stay exactly as they are.

#include <QClipboard>
#include <QLineEdit>
#include <QString>

namespace abacor {

// Pasted text as one term: a line break at its end is dropped (a line copied from an editor or
// a terminal ends in one), and every other line break (CR LF, LF or CR) and tab becomes a blank.
QString PastedTerm(const QString& text);

class TermLine : public QLineEdit {
    Q_OBJECT

public:
    // More than any term the engine is given in practice (at least 1 MiB of text).
    static constexpr int kMaxLength = 0x7fffffff;

    explicit TermLine(QWidget* parent = nullptr);

    // Inserts the clipboard's text (or the primary selection's) at the cursor as one line,
    // replacing a selected part, as a paste does.
    void PasteAsOneLine(QClipboard::Mode mode = QClipboard::Clipboard);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};

}  // namespace abacor
