/*
 * Creates and styles the windows' controls. Each builder makes a child of the given parent, places
 * it in twips through PlaceTwips, and applies fonts and palettes; some also get an object name.
 * ResultLine builds on LineAt and UseButtonFaceColours, and SlotList uses ListFont. DisplayText
 * and FitFontToWidth prepare help texts for labels, and CentreOnScreen positions a window once it
 * has its size.
 */
#include "widgets/controls.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>

#include "widgets/pictures.h"
#include "widgets/twips.h"

namespace abacor {

QFont ListFont() {
    QFont font("Lucida Console");
    font.setPointSizeF(8.25);
    // A failed exact match means the system substituted another family, so the fallback keeps the
    // list fixed-pitch.
    if (!QFontInfo(font).exactMatch()) {
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        // The system font brings its own size, so the size is set again.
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
    // The colours come from the line's own palette, so they follow the current style's button face
    // and button text.
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    palette.setColor(QPalette::Text, palette.color(QPalette::ButtonText));
    line->setPalette(palette);
}

QLineEdit* LineAt(QWidget* parent, const char* name, int left, int top, int width, int height) {
    auto* line = new QLineEdit(parent);
    line->setObjectName(name);
    PlaceTwips(line, left, top, width, height);
    return line;
}

QLineEdit* ResultLine(QWidget* parent, bool readOnly, int left, int top, int width, int height) {
    // Every result line carries the object name "abOutput".
    QLineEdit* line = LineAt(parent, "abOutput", left, top, width, height);
    line->setReadOnly(readOnly);
    line->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    UseButtonFaceColours(line);
    return line;
}

QLabel* HelpLabel(QWidget* parent, int left, int top, int width, int height) {
    auto* label = new QLabel(parent);
    label->setObjectName("abInfo");
    PlaceTwips(label, left, top, width, height);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QListWidget* SlotList(QWidget* parent, int left, int top, int width, int height) {
    auto* list = new QListWidget(parent);
    list->setObjectName("abList");
    PlaceTwips(list, left, top, width, height);
    list->setFont(ListFont());
    return list;
}

QLabel* LogoBox(QWidget* parent, const QColor& accent, int widthTwips, int heightTwips) {
    auto* box = new QLabel(parent);
    box->setAutoFillBackground(true);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Window, Qt::white);
    box->setPalette(palette);
    box->setPixmap(LogoPixmap(accent, QSize(Twips(widthTwips), Twips(heightTwips))));
    box->setToolTip(kHomepage);
    return box;
}

QString DisplayText(const std::string& text) {
    QString shown = QString::fromStdString(text);
    // The pair is replaced first; the other order would turn "a\r\nb" into "a\n\nb".
    shown.replace("\r\n", "\n");
    shown.replace(u'\r', u'\n');
    return shown;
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
    // Two pixels inside the contents rectangle are kept back as a margin.
    const qreal available = label->contentsRect().width() - 2;
    // The lambda measures the current font each time. The loop stops at the floor even if the text
    // still overflows; from 8.25 pt to the default 6.0 that is at most nine steps of 0.25.
    while (font.pointSizeF() > smallestPointSize && widest() > available)
        font.setPointSizeF(font.pointSizeF() - 0.25);
    label->setFont(font);
}

void CentreOnScreen(QWidget* window) {
    // Falls back to the primary screen when the window has none yet; with neither, the window
    // stays where it is.
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->geometry();
    // Centres within the full screen geometry; a window wider than the screen starts left of the
    // screen's edge.
    window->move(area.left() + (area.width() - window->width()) / 2,
                 area.top() + (area.height() - window->height()) / 2);
}

}  // namespace abacor
