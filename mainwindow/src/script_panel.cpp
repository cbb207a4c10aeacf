#include "script_panel.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>

#include "abacor/script/message_catalogue.h"
#include "abacor/widgets/controls.h"
#include "abacor/widgets/qt_text.h"
#include "layout.h"

namespace abacor {

namespace {

QString Message(MessageId id) {
    return ToQString(MessageText(id));
}

}  // namespace

ScriptPanel::ScriptPanel(QWidget* window, QWidget* bottomBar) : QObject(window) {
    ePic3 = WhitePanel(bottomBar);
    ePic3->setObjectName("ePic(3)");
    PlaceTwips(ePic3, layout::kStatusPanel);
    ePic3->hide();
    eLabel3 = new QLabel(ePic3);
    eLabel3->setObjectName("eLabel(3)");
    PlaceTwips(eLabel3, layout::kStatusText);
    eLabel3->setTextFormat(Qt::PlainText);
    eCheck4 = new QCheckBox(Message(MessageId::DebugMode), ePic3);
    eCheck4->setObjectName("eCheck(4)");
    PlaceTwips(eCheck4, layout::kDebugBox);

    ePic4 = new QWidget(window);
    ePic4->setObjectName("ePic(4)");
    PlaceTwips(ePic4, layout::kLogPanel);
    ePic4->hide();
    eLabel0 = new QLabel(Message(MessageId::ScriptLog), ePic4);
    eLabel0->setObjectName("eLabel(0)");
    PlaceTwips(eLabel0, layout::kLogTitle);
    eLabel0->setAlignment(Qt::AlignCenter);
    eLabel0->setFrameShape(QFrame::Box);
    eLabel0->setAutoFillBackground(true);
    eLabel0->setBackgroundRole(QPalette::Highlight);
    eLabel0->setForegroundRole(QPalette::HighlightedText);
    constexpr MessageId kCaptions[] = {
        MessageId::LogGeneric, MessageId::LogAliasSet, MessageId::LogDisplay, MessageId::LogErrors};
    for (int index = 0; index < 4; ++index) {
        eCheck[index] = new QCheckBox(Message(kCaptions[index]), ePic4);
        eCheck[index]->setObjectName(QString("eCheck(%1)").arg(index));
        PlaceTwips(eCheck[index], layout::LogSwitch(index));
    }
    eCheck[0]->setChecked(true);
    eCheck[3]->setChecked(true);
    eText0 = new QPlainTextEdit(ePic4);
    eText0->setObjectName("eText(0)");
    PlaceTwips(eText0, layout::kLogView);
    eText0->setReadOnly(true);
    eText0->setFont(ListFont());
    eText0->setLineWrapMode(QPlainTextEdit::NoWrap);
    eText0->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    eText0->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void ScriptPanel::ShowStatus(bool shown) {
    ePic3->setVisible(shown);
}

void ScriptPanel::SetWide(bool wide) {
    ePic3->resize(Twips(layout::kBarPanelWidth.For(wide)), ePic3->height());
    eCheck4->move(Twips(layout::kDebugBoxLeft.For(wide)), eCheck4->y());
}

}  // namespace abacor
