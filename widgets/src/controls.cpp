#include "abacor/widgets/controls.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QWindow>
#include <utility>

#include "abacor/common/identity.h"
#include "abacor/widgets/picture_box.h"
#include "abacor/widgets/pictures.h"
#include "abacor/widgets/qt_text.h"
#include "abacor/widgets/term_line.h"
#include "abacor/widgets/twips.h"

namespace abacor {

namespace {

// Keeps a result line in the button-face colours of the system's palette: the colours are
// copied into the line's own palette, so they are copied again when the system's changes.
class ButtonFaceColours : public QObject {
public:
    explicit ButtonFaceColours(QLineEdit* line) : QObject(line), m_line(line) {
        Apply(line->palette());
        line->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // Sent when the system's palette is already the new one, before the line takes it.
        if (watched == m_line && event->type() == QEvent::ApplicationPaletteChange)
            Apply(QApplication::palette(m_line));
        return QObject::eventFilter(watched, event);
    }

private:
    void Apply(QPalette palette) {
        palette.setColor(QPalette::Base, palette.color(QPalette::Button));
        palette.setColor(QPalette::Text, palette.color(QPalette::ButtonText));
        m_line->setPalette(palette);
    }

    QLineEdit* m_line;
};

constexpr const char* kCentreWhenFramed = "abacorCentreWhenFramed";

// Centres a window once more when the window system has put its frame around it: only then is
// the frame's size known, and a window centred by its client area sits half a title bar low.
class CentreWhenFramed : public QObject {
public:
    explicit CentreWhenFramed(QWidget* window) : QObject(window), m_window(window) {
        window->installEventFilter(this);
        if (QWindow* handle = window->windowHandle()) handle->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_window && event->type() == QEvent::Show) {
            if (QWindow* handle = m_window->windowHandle()) handle->installEventFilter(this);
        } else if (watched != m_window && event->type() == QEvent::Expose) {
            const auto* handle = qobject_cast<QWindow*>(watched);
            if (handle && handle->isExposed() && !m_done) {
                m_done = true;
                if (!handle->frameMargins().isNull()) CentreOnScreen(m_window);
                // Once is enough: later the user places the window, and the mode switches
                // centre it with the frame known.
                deleteLater();
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* m_window;
    bool m_done = false;
};

}  // namespace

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

void MakeWhite(QWidget* widget) {
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    widget->setPalette(palette);
}

QWidget* WhitePanel(QWidget* parent) {
    auto* panel = new QWidget(parent);
    MakeWhite(panel);
    return panel;
}

void UseButtonFaceColours(QLineEdit* line) {
    new ButtonFaceColours(line);
}

QLineEdit* LineAt(QWidget* parent, const char* name, TwipRect place) {
    auto* line = new TermLine(parent);
    line->setObjectName(name);
    PlaceTwips(line, place);
    return line;
}

QLineEdit* ResultLine(QWidget* parent, bool readOnly, TwipRect place) {
    QLineEdit* line = LineAt(parent, "abOutput", place);
    line->setReadOnly(readOnly);
    line->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    UseButtonFaceColours(line);
    Describe(line,
             "Result",
             "The value of the term, or of its selected part; Ctrl+R copies it to the clipboard");
    return line;
}

namespace {

AnnouncementWatcher& Watcher() {
    static AnnouncementWatcher watcher;
    return watcher;
}

}  // namespace

void WatchAnnouncements(AnnouncementWatcher watcher) {
    Watcher() = std::move(watcher);
}

void ShowResult(QLineEdit* line, const QString& result) {
    if (line->text() != result) line->setText(result);
}

void ShowResult(QLabel* label, const QString& result) {
    if (label->text() == result) return;
    label->setText(result);
    const int room = label->contentsRect().width() - 2 * label->margin();
    label->setToolTip(label->fontMetrics().horizontalAdvance(result) > room ? result : QString());
}

void AnnounceResult(QWidget* term, const QString& result) {
    const QString description = "Result: " + result;
    if (term->accessibleDescription() == description) return;
    // The widget tells assistive technology itself that its description changed.
    term->setAccessibleDescription(description);
    if (const AnnouncementWatcher& watcher = Watcher()) {
        const QAccessibleEvent event(term, QAccessible::DescriptionChanged);
        watcher(event);
    }
}

void Describe(QWidget* widget, const QString& name, const QString& description) {
    widget->setAccessibleName(name);
    if (!description.isEmpty()) widget->setAccessibleDescription(description);
}

void DescribeByText(QLabel* label, const QString& what) {
    // Without a name of its own a label is named by its text.
    label->setAccessibleName(QString());
    label->setAccessibleDescription(what);
}

QLabel* HelpLabel(QWidget* parent, TwipRect place) {
    auto* label = new QLabel(parent);
    label->setObjectName("abInfo");
    PlaceTwips(label, place);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    DescribeByText(label, "Help: what terms may hold, digits, operators and function words");
    return label;
}

QLineEdit* InputLine(QWidget* parent, const char* name, TwipRect place) {
    QLineEdit* line = LineAt(parent, name, place);
    Describe(line, "Term", "Its value shows at once; Esc clears it");
    return line;
}

namespace {

// Draws a line of the list, and sizes it, from at most kLongestShownLine characters of its text.
// A saved value or a display line may be a pasted term of a megabyte; laid out and elided whole,
// it would cost every repaint of the list a second. The item keeps its whole text for the
// commands that use it.
class ShortLineDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        option->text = ShownListLine(option->text);
    }
};

}  // namespace

QString ShownListLine(const QString& line) {
    if (line.size() <= kLongestShownLine) return line;
    // Never between the two halves of a character outside the Basic Multilingual Plane.
    qsizetype cut = kLongestShownLine;
    if (line.at(cut - 1).isHighSurrogate()) --cut;
    return line.left(cut) + QChar(0x2026);
}

QListWidget* SlotList(QWidget* parent, TwipRect place) {
    auto* list = new QListWidget(parent);
    list->setItemDelegate(new ShortLineDelegate(list));
    list->setObjectName("abList");
    PlaceTwips(list, place);
    list->setFont(ListFont());
    Describe(list,
             "Saved values",
             "Terms read them as var(0) upwards; the Menu key opens the commands for a value");
    return list;
}

PictureBox* LogoBox(QWidget* parent, const QColor& accent, TwipRect place) {
    auto* box = new PictureBox(parent);
    MakeWhite(box);
    PlaceTwips(box, place);
    box->SetPicture([accent](QSize size, qreal ratio) { return LogoPixmap(accent, size, ratio); });
    box->setToolTip(ToQString(kHomepage));
    Describe(box, "Abacor logo", "The maker's web address: " + ToQString(kHomepage));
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
    Describe(about.panel, "About");
    DescribeByText(about.copyright, "Engine version and copyright");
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

QPoint CentredFramePosition(const QRect& area, const QRect& frame) {
    return QPoint(area.left() + (area.width() - frame.width()) / 2,
                  area.top() + (area.height() - frame.height()) / 2);
}

void CentreOnScreen(QWidget* window, Qt::Orientations directions) {
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    // frameGeometry() is the client area until the window has a frame; x() and y() and move()
    // place the frame's corner.
    const QPoint place = CentredFramePosition(screen->geometry(), window->frameGeometry());
    window->move(directions & Qt::Horizontal ? place.x() : window->x(),
                 directions & Qt::Vertical ? place.y() : window->y());
    if (!window->isVisible() && !window->property(kCentreWhenFramed).toBool()) {
        window->setProperty(kCentreWhenFramed, true);
        new CentreWhenFramed(window);
    }
}

}  // namespace abacor
