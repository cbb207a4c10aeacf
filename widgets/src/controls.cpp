#include "abacor/widgets/controls.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>

#include "abacor/common/identity.h"
#include "abacor/widgets/pictures.h"
#include "abacor/widgets/qt_text.h"
#include "abacor/widgets/twips.h"

namespace abacor {

QFont ListFont() {
    QFont font("Lucida Console");
    font.setPointSizeF(8.25);
    if (!QFontInfo(font).exactMatch()) {
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        font.setPointSizeF(8.25);
    }
    return font;
}

QFont WindowFont() {
    QFont font = QGuiApplication::font();
    font.setPointSizeF(8.25);
    return font;
}

QWidget* WhitePanel(QWidget* parent) {
    auto* panel = new QWidget(parent);
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    panel->setPalette(palette);
    return panel;
}

void UseButtonFaceColours(QLineEdit* line) {
    QPalette palette = line->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    palette.setColor(QPalette::Text, palette.color(QPalette::ButtonText));
    line->setPalette(palette);
}

QLineEdit* LineAt(QWidget* parent, const char* name, TwipRect place) {
    auto* line = new QLineEdit(parent);
    line->setObjectName(name);
    PlaceTwips(line, place);
    return line;
}

QLineEdit* ResultLine(QWidget* parent, bool readOnly, TwipRect place) {
    QLineEdit* line = LineAt(parent, "abOutput", place);
    line->setReadOnly(readOnly);
    line->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    UseButtonFaceColours(line);
    return line;
}

QLabel* HelpLabel(QWidget* parent, TwipRect place) {
    auto* label = new QLabel(parent);
    label->setObjectName("abInfo");
    PlaceTwips(label, place);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QListWidget* SlotList(QWidget* parent, TwipRect place) {
    auto* list = new QListWidget(parent);
    list->setObjectName("abList");
    PlaceTwips(list, place);
    list->setFont(ListFont());
    return list;
}

QLabel* LogoBox(QWidget* parent, const QColor& accent, TwipRect place) {
    auto* box = new QLabel(parent);
    box->setAutoFillBackground(true);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Window, Qt::white);
    box->setPalette(palette);
    PlaceTwips(box, place);
    box->setPixmap(LogoPixmap(accent, box->size()));
    box->setToolTip(ToQString(kHomepage));
    return box;
}

AboutPanel MakeAboutPanel(QWidget* parent, const char* name, const QColor& accent, TwipRect place,
                          TwipRect logoPlace, TwipRect copyrightPlace) {
    AboutPanel about;
    about.panel = WhitePanel(parent);
    about.panel->setObjectName(name);
    PlaceTwips(about.panel, place);
    about.logo = LogoBox(about.panel, accent, logoPlace);
    about.copyright = new QLabel(about.panel);
    about.copyright->setObjectName("abCopyright");
    PlaceTwips(about.copyright, copyrightPlace);
    about.copyright->setTextFormat(Qt::PlainText);
    return about;
}

void FitFontToWidth(QLabel* label, qreal smallestPointSize) {
    QFont font = label->font();
    const auto widest = [&] {
        const QFontMetricsF metrics(font);
        qreal width = 0;
        for (const QString& line : label->text().split(u'\n'))
            width = std::max(width, metrics.horizontalAdvance(line));
        return width;
    };
    const qreal available = label->contentsRect().width() - 2;
    while (font.pointSizeF() > smallestPointSize && widest() > available)
        font.setPointSizeF(font.pointSizeF() - 0.25);
    label->setFont(font);
}

void CentreOnScreen(QWidget* window) {
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->geometry();
    window->move(area.left() + (area.width() - window->width()) / 2,
                 area.top() + (area.height() - window->height()) / 2);
}

}  // namespace abacor
