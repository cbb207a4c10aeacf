/*
 * Builds the script controls and keeps them in step with the ScriptSession. The constructor
 * creates both panels hidden and wires the debug box and the four category switches to the
 * session; each handler then calls Refresh, so the panels are always redrawn from the session's
 * state. Refresh replaces the log view's text and rebuilds m_viewFileLines, which maps each view
 * line to a project file line. The viewport's event filter reads that map to give each line its
 * tool tip. SetWide resizes the status panel and moves the debug box, then cuts the caption again,
 * since its room depends on both.
 */
#include "script_panel.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QToolTip>
#include <algorithm>

#include "abacor/script/message_catalogue.h"
#include "abacor/script/script_session.h"
#include "abacor/widgets/controls.h"
#include "abacor/widgets/frm_main_layout.h"
#include "abacor/widgets/picture_box.h"
#include "abacor/widgets/pictures.h"
#include "abacor/widgets/qt_text.h"

namespace abacor {

namespace {

QString Message(MessageId id) {
    return ToQString(MessageText(id));
}

}  // namespace

ScriptPanel::ScriptPanel(QWidget* window, QWidget* bottomBar, ScriptSession& session)
    : QObject(window), m_session(session) {
    ePic3 = WhitePanel(bottomBar);
    ePic3->setObjectName("ePic(3)");
    PlaceTwips(ePic3, layout::kStatusPanel);
    ePic3->hide();
    Describe(ePic3, "Script status");
    eIcon = new PictureBox(ePic3);
    eIcon->setObjectName("eIcon");
    PlaceTwips(eIcon, layout::kStatusIcon);
    // Starts with the no-errors icon, matching m_iconShowsErrors's initial false, so Refresh
    // redraws the icon only once the session reports errors.
    ShowStatusIcon(false);
    eLabel3 = new QLabel(ePic3);
    eLabel3->setObjectName("eLabel(3)");
    PlaceTwips(eLabel3, layout::kStatusText);
    eLabel3->setTextFormat(Qt::PlainText);
    DescribeByText(eLabel3, "Script status: the engine version and the number of errors logged");
    eCheck4 = new QCheckBox(Message(MessageId::DebugMode), ePic3);
    eCheck4->setObjectName("eCheck(4)");
    PlaceTwips(eCheck4, layout::kDebugBox);
    eCheck4->hide();
    Describe(eCheck4, "Debug mode", "Shows the script log beside the list");
    // The session is told first and the panels refreshed before the signal goes out, so a listener
    // already sees the new mode in both.
    connect(eCheck4, &QCheckBox::toggled, this, [this](bool on) {
        m_session.SetDebugMode(on);
        Refresh();
        emit DebugModeChanged(on);
    });

    ePic4 = new QWidget(window);
    ePic4->setObjectName("ePic(4)");
    PlaceTwips(ePic4, layout::kLogPanel);
    ePic4->hide();
    Describe(ePic4, "Script log panel");
    eLabel0 = new QLabel(Message(MessageId::ScriptLog), ePic4);
    eLabel0->setObjectName("eLabel(0)");
    PlaceTwips(eLabel0, layout::kLogTitle);
    eLabel0->setAlignment(Qt::AlignCenter);
    eLabel0->setFrameShape(QFrame::Box);
    eLabel0->setAutoFillBackground(true);
    eLabel0->setBackgroundRole(QPalette::Highlight);
    eLabel0->setForegroundRole(QPalette::HighlightedText);
    DescribeByText(eLabel0, "Title of the log panel");
    constexpr MessageId kCaptions[] = {
        MessageId::LogGeneric, MessageId::LogAliasSet, MessageId::LogDisplay, MessageId::LogErrors};
    for (int index = 0; index < 4; ++index) {
        eCheck[index] = new QCheckBox(Message(kCaptions[index]), ePic4);
        eCheck[index]->setObjectName(QString("eCheck(%1)").arg(index));
        PlaceTwips(eCheck[index], layout::LogSwitch(index));
        // Switch index 0 to 3 acts on log category 1 to 4, and category 0 has no switch:
        // eCheck(3), the Errors switch, reads and sets category 4.
        const auto category = static_cast<std::size_t>(index) + 1;
        eCheck[index]->setChecked(session.LogCategoryShown()[category]);
        connect(eCheck[index], &QCheckBox::toggled, this, [this, index](bool on) {
            m_session.ShowLogCategory(index + 1, on);
            Refresh();
        });
    }
    eText0 = new QPlainTextEdit(ePic4);
    eText0->setObjectName("eText(0)");
    PlaceTwips(eText0, layout::kLogView);
    eText0->setReadOnly(true);
    eText0->setFont(ListFont());
    eText0->setLineWrapMode(QPlainTextEdit::NoWrap);
    eText0->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    eText0->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Describe(eText0,
             "Script log",
             "The entries of the ticked categories; a line's tool tip names its project file line");
    // The filter sits on the viewport because tool-tip events carry the pointer in the viewport's
    // coordinates, which cursorForPosition expects.
    eText0->viewport()->installEventFilter(this);
}

bool ScriptPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched != eText0->viewport() || event->type() != QEvent::ToolTip)
        return QObject::eventFilter(watched, event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const QTextCursor cursor = eText0->cursorForPosition(help->pos());
    // The line under the pointer, not the nearest one below the last.
    QRect place = eText0->cursorRect(cursor);
    // The row is widened to the viewport's full width, so a pointer past a short line's end still
    // counts, and the tip stays up while the pointer moves along that row.
    place.setLeft(0);
    place.setRight(eText0->viewport()->width());
    const int fileLine =
        place.contains(help->pos()) ? FileLineOfViewLine(cursor.block().blockNumber()) : 0;
    if (fileLine > 0)
        QToolTip::showText(help->globalPos(),
                           QStringLiteral("Line %1 of the project file").arg(fileLine),
                           eText0->viewport(),
                           place);
    else
        QToolTip::hideText();
    // The event is taken in every case, so the view's own tool-tip handling never runs on the
    // viewport.
    return true;
}

int ScriptPanel::FileLineOfViewLine(int viewLine) const {
    // An out-of-range line, such as one past the entries, counts as coming from no file line.
    if (viewLine < 0 || viewLine >= static_cast<int>(m_viewFileLines.size())) return 0;
    return m_viewFileLines[static_cast<std::size_t>(viewLine)];
}

void ScriptPanel::ShowStatusIcon(bool errors) {
    eIcon->SetPicture([errors](QSize, qreal ratio) { return StatusIcon(errors, ratio); },
                      Qt::AlignCenter);
    Describe(eIcon, errors ? "Errors logged" : "No errors");
}

void ScriptPanel::Refresh() {
    eCheck4->setVisible(m_session.DebugBoxVisible());
    ShowStatusCaption();
    // The icon is redrawn only when the session's error state differs from what it shows.
    if (m_session.ErrorIconShown() != m_iconShowsErrors) {
        m_iconShowsErrors = m_session.ErrorIconShown();
        ShowStatusIcon(m_iconShowsErrors);
    }
    ShowLogText(DisplayText(m_session.LogView()));
    // The view shows the entries of the shown categories, one a line; an entry whose text holds
    // a line break of its own takes more than one line.
    m_viewFileLines.clear();
    // Each shown entry adds one map slot per view line: an entry shown as "a\nb" has one line
    // break, so it adds two slots, both holding its fileLine.
    for (const LogEntry& entry : m_session.Log().Entries()) {
        // Entries of categories whose switch is cleared add no slots, just as they add no lines to
        // the view.
        if (!m_session.LogCategoryShown()[static_cast<std::size_t>(entry.category)]) continue;
        const QString shown = DisplayText(entry.text);
        const auto lines = static_cast<std::size_t>(shown.count(u'\n')) + 1;
        m_viewFileLines.insert(m_viewFileLines.end(), lines, entry.fileLine);
    }
}

void ScriptPanel::ShowLogText(const QString& text) {
    // A run of the script shown again, after a save or an entered value, and a category switched
    // keep the place the reader scrolled to; another script's log starts at its top.
    const QString before = eText0->toPlainText();
    // Identical text leaves the view untouched, so the scroll position stays as it is.
    if (text == before) return;
    // Two texts count as the same script when their first lines match.
    const bool sameScript = text.section(u'\n', 0, 0) == before.section(u'\n', 0, 0);
    const int down = eText0->verticalScrollBar()->value();
    const int across = eText0->horizontalScrollBar()->value();
    // setPlainText moves the view back to its top, so the scroll values are read before it.
    eText0->setPlainText(text);
    if (!sameScript) return;
    // A slider's value is kept within its range, so a shorter log ends up scrolled as far as it
    // can go.
    eText0->verticalScrollBar()->setValue(down);
    eText0->horizontalScrollBar()->setValue(across);
}

void ScriptPanel::ShowStatusCaption() {
    // Each line as far as it fits: the second shares its row with the debug box. A line cut
    // short ends in an ellipsis, and the tool tip shows the whole caption.
    const QStringList lines = DisplayText(m_session.StatusCaption()).split(u'\n');
    const QFontMetrics metrics = eLabel3->fontMetrics();
    QStringList shown;
    for (qsizetype line = 0; line < lines.size(); ++line) {
        int room = eLabel3->contentsRect().width();
        // isVisibleTo asks about the box relative to the panel only, so the room is right even
        // while the panel itself is hidden.
        if (line > 0 && eCheck4->isVisibleTo(ePic3))
            room = std::min(room, eCheck4->x() - eLabel3->x() - 4);
        shown << metrics.elidedText(lines[line], Qt::ElideRight, room);
    }
    eLabel3->setText(shown.join(u'\n'));
    // The tool tip is cleared when no line had to be cut.
    eLabel3->setToolTip(shown == lines ? QString() : lines.join(u'\n'));
}

void ScriptPanel::ShowStatus(bool shown) {
    ePic3->setVisible(shown);
}

void ScriptPanel::ShowLog(bool shown) {
    ePic4->setVisible(shown);
}

void ScriptPanel::SetWide(bool wide) {
    const int panelWidth = Twips(layout::kBarPanelWidth.For(wide));
    ePic3->resize(panelWidth, ePic3->height());
    // The caption may need more room than designed; the box then grows to the left, so that it
    // still ends inside the panel.
    const int width = std::max(Twips(layout::kDebugBox.width), eCheck4->sizeHint().width());
    // With a 300 pixel panel, a box that needs 120 and a designed left of 200, the box goes to
    // min(200, 180), which is 180.
    const int left = std::min(Twips(layout::kDebugBoxLeft.For(wide)), panelWidth - width);
    eCheck4->setGeometry(left, eCheck4->y(), width, eCheck4->height());
    // The caption has the panel's width beside the icon.
    eLabel3->resize(panelWidth - eLabel3->x(), eLabel3->height());
    // The label's width and the box's place have both changed, so the caption is cut again to its
    // new room.
    ShowStatusCaption();
}

}  // namespace abacor
