// How the five programs' windows look at the screen's pixel density and with a dark system
// palette: pictures painted for the density, the canvas's pixels as whole blocks, readable text
// on every panel. Each case saves grabs named after the density and the palette for review;
// the test runs once at the normal density and once with QT_SCALE_FACTOR=2.
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <functional>
#include <memory>

#include "abacor/editions/abakor.h"
#include "abacor/editions/beta_window.h"
#include "abacor/editions/frm_abacor_a.h"
#include "abacor/editions/frm_abacor_b.h"
#include "abacor/mainwindow/main_window.h"
#include "abacor/widgets/picture_box.h"
#include "abacor/widgets/saved_values_list.h"

using abacor::MainWindow;
using abacor::SavedValuesList;

namespace {

// Reads the file named by the build-time macro ABACOR_EXAMPLE_PROJECT_FILE whole; if it cannot be
// opened the result is empty, and the abacor3 windows then start from an empty project file.
QByteArray ExampleProjectFile() {
    QFile file(ABACOR_EXAMPLE_PROJECT_FILE);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A dark desktop: light text on dark grey, as dark themes set it.
QPalette DarkPalette() {
    // Starts from a default palette and sets each role without naming a colour group, which sets
    // it for the active, inactive and disabled groups alike.
    QPalette palette;
    const QColor window(0x35, 0x35, 0x35);
    const QColor base(0x23, 0x23, 0x23);
    const QColor light(0xee, 0xee, 0xee);
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, light);
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::AlternateBase, window);
    palette.setColor(QPalette::ToolTipBase, base);
    palette.setColor(QPalette::ToolTipText, light);
    palette.setColor(QPalette::Text, light);
    palette.setColor(QPalette::Button, window);
    palette.setColor(QPalette::ButtonText, light);
    palette.setColor(QPalette::BrightText, Qt::red);
    palette.setColor(QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
    palette.setColor(QPalette::HighlightedText, Qt::black);
    palette.setColor(QPalette::Light, QColor(0x50, 0x50, 0x50));
    palette.setColor(QPalette::Midlight, QColor(0x45, 0x45, 0x45));
    palette.setColor(QPalette::Mid, QColor(0x2a, 0x2a, 0x2a));
    palette.setColor(QPalette::Dark, QColor(0x20, 0x20, 0x20));
    palette.setColor(QPalette::Shadow, Qt::black);
    return palette;
}

// Relative luminance and contrast ratio as the web's accessibility guidelines define them.
double Luminance(const QColor& colour) {
    // Turns a gamma-encoded channel in 0 to 1 into linear light: 0.02 stays on the straight part
    // as 0.02/12.92 ≈ 0.0015, while 0.5 gives ((0.555)/1.055)^2.4 ≈ 0.214.
    const auto channel = [](double value) {
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    // The weights add up to 1, so white has luminance 1 and black 0.
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
           0.0722 * channel(colour.blueF());
}
double Contrast(const QColor& first, const QColor& second) {
    // Adding 0.05 keeps black from dividing by zero, and dividing the larger by the smaller makes
    // the order of the arguments irrelevant: white on black gives 1.05/0.05 = 21, the highest
    // ratio possible.
    const double a = Luminance(first) + 0.05;
    const double b = Luminance(second) + 0.05;
    return a > b ? a / b : b / a;
}

// The colour a control's text is drawn on, as painted: the commonest colour of its place in a
// grab of the window.
QColor BackgroundIn(const QImage& shot, const QWidget* window, const QWidget* control) {
    // The grab is in device pixels and the control's place is in logical ones, so the place is
    // scaled: a control at (10, 20) of 30 by 15 at ratio 2 covers pixels (20, 40) of 60 by 30.
    const qreal ratio = shot.devicePixelRatio();
    const QRect place(control->mapTo(window, QPoint(0, 0)), control->size());
    const QRect pixels = QRect(qRound(place.left() * ratio),
                               qRound(place.top() * ratio),
                               qRound(place.width() * ratio),
                               qRound(place.height() * ratio))
                             .intersected(shot.rect());
    // QRect's bottom() and right() are the last row and column inside, hence the inclusive loops;
    // clipping to the grab keeps every pixel() call in range.
    QHash<QRgb, int> counts;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y)
        for (int x = pixels.left(); x <= pixels.right(); ++x) ++counts[shot.pixel(x, y)];
    QRgb commonest = 0;
    int most = -1;
    // Only a strictly larger count replaces the leader, and QHash has no set order, so a tie goes
    // to whichever colour the hash yields first; an empty place leaves commonest at 0.
    for (auto entry = counts.cbegin(); entry != counts.cend(); ++entry)
        if (entry.value() > most) {
            most = entry.value();
            commonest = entry.key();
        }
    return QColor::fromRgb(commonest);
}

// Text and background of every visible control that shows text, with its name.
struct TextColours {
    // Object name, or the class name when there is none; it only labels the failure message.
    QString control;
    QColor text;
    QColor background;
};
// Grabs the window once and reads every control's background from that one picture. Labels with no
// text are skipped, combo boxes are judged by ButtonText, check boxes and labels by their
// foreground role, and line edits, item views and plain text edits by Text; other kinds of widget
// are not recorded.
QList<TextColours> ShownTexts(QWidget* window) {
    const QImage shot = window->grab().toImage();
    QList<TextColours> found;
    for (QWidget* control : window->findChildren<QWidget*>()) {
        // isVisible is false when any ancestor is hidden, so controls on a hidden page are not
        // judged.
        if (!control->isVisible()) continue;
        const QString name = control->objectName().isEmpty() ? control->metaObject()->className()
                                                             : control->objectName();
        const QPalette& palette = control->palette();
        const QColor background = BackgroundIn(shot, window, control);
        if (const auto* label = qobject_cast<QLabel*>(control)) {
            if (label->text().isEmpty()) continue;
            found.append({name, palette.color(label->foregroundRole()), background});
        } else if (qobject_cast<QComboBox*>(control)) {
            found.append({name, palette.color(QPalette::ButtonText), background});
        } else if (qobject_cast<QCheckBox*>(control)) {
            found.append({name, palette.color(control->foregroundRole()), background});
        } else if (qobject_cast<QLineEdit*>(control) || qobject_cast<QAbstractItemView*>(control) ||
                   qobject_cast<QPlainTextEdit*>(control)) {
            found.append({name, palette.color(QPalette::Text), background});
        }
    }
    return found;
}

// One window of the programs, set up to show something typical.
struct Shown {
    // Declared before the window, so it is destroyed after it: the folder holding the project file
    // outlives the window that reads it.
    QTemporaryDir folder;
    std::unique_ptr<QWidget> window;
};

// Picks the edition by the name's start and the set-up by its end. "abacor3a" must be tested
// before "abacor3", which it also starts with. The final branch takes "abacor" and any other name.
// Every prompt the window raises is answered with "x*x/4-5".
std::unique_ptr<Shown> Show(const QString& name) {
    auto shown = std::make_unique<Shown>();
    const abacor::PromptFunction prompt = [](const QString&, const QString&, const QString&) {
        return QString("x*x/4-5");
    };
    if (name.startsWith("abacor3a")) {
        auto window = std::make_unique<abacor::BetaWindow>(prompt);
        if (name.endsWith("advanced")) {
            // In the advanced variant "2*3" is saved with SaveTerm from row 2 first; both variants
            // then end with "var(2)*7" in the input.
            window->eModeCheck->setChecked(true);
            window->abList->setCurrentRow(2);
            window->abInput->setText("2*3");
            window->SavedValues()->RunCommand(SavedValuesList::SaveTerm);
        }
        window->abInput->setText("var(2)*7");
        shown->window = std::move(window);
    } else if (name.startsWith("abacor3")) {
        // The project file is written into the temporary folder before the window is built; if the
        // file cannot be opened, no file is written.
        QFile file(shown->folder.filePath("abacor3.abk"));
        if (file.open(QIODevice::WriteOnly)) file.write(ExampleProjectFile());
        file.close();
        auto window = std::make_unique<MainWindow>(
            MainWindow::Options{shown->folder.path(), "abacor3", prompt, {}, {}});
        if (name.endsWith("advanced")) {
            window->eModeSelect->setCurrentIndex(1);
            window->abList->setCurrentRow(0);
            window->abInput->setText("2*3");
            window->SavedValues()->RunCommand(SavedValuesList::SaveTerm);
            window->abInput->setText("var(0)+1");
        } else if (name.endsWith("graph")) {
            window->eModeSelect->setCurrentIndex(2);
            window->abList->setCurrentRow(0);
            const QPoint line = window->abList->visualItemRect(window->abList->item(0)).center();
            // Double-clicks the centre of the first row of the list, as a user would.
            QTest::mouseDClick(window->abList->viewport(), Qt::LeftButton, {}, line);
        } else if (name.endsWith("drawing")) {
            // findText gives -1 when no entry has this caption, and setCurrentIndex(-1) leaves the
            // box with no current entry.
            window->eModeSelect->setCurrentIndex(window->eModeSelect->findText("Drawing: a house"));
        } else if (name.endsWith("debug")) {
            window->eModeSelect->setCurrentIndex(
                window->eModeSelect->findText("Circle: radius, circumference and area"));
            window->eCheck[4]->setChecked(true);
        } else if (name.endsWith("info")) {
            // Chooses the last entry of the mode list.
            window->eModeSelect->setCurrentIndex(window->eModeSelect->count() - 1);
        } else {
            window->abInput->setText("1+1+2*3/4");
        }
        shown->window = std::move(window);
    } else if (name == "abacor2b") {
        auto window = std::make_unique<abacor::FrmAbacorB>(prompt);
        window->abInput->setText("2*(3+4)");
        shown->window = std::move(window);
    } else if (name == "abacor2a") {
        auto window = std::make_unique<abacor::FrmAbacorA>();
        window->abInput->setText("50%*3");
        shown->window = std::move(window);
    } else {
        auto window = std::make_unique<abacor::Abakor>();
        window->A1->setText("sqr(2)*2");
        shown->window = std::move(window);
    }
    // Shown before it is returned, so that the isVisible checks and the grabs in the tests see it
    // painted.
    shown->window->show();
    return shown;
}

// Each name is passed to Show; the word after the space picks the variant and also becomes part of
// the grab's file name.
const char* const kWindows[] = {"abacor3",
                                "abacor3 advanced",
                                "abacor3 graph",
                                "abacor3 drawing",
                                "abacor3 debug",
                                "abacor3 info",
                                "abacor3a",
                                "abacor3a advanced",
                                "abacor2b",
                                "abacor2a",
                                "abacor"};

// "abacor3 graph" with "dark" at ratio 2 gives "look_abacor3_graph_dark_x2.png"; the path is
// relative, so grabs land in the working directory.
QString GrabName(const QString& window, const QString& palette, qreal ratio) {
    QString name = window;
    name.replace(' ', '_');
    return QString("look_%1_%2_x%3.png").arg(name, palette).arg(ratio);
}

}  // namespace

class LookTest : public QObject {
    Q_OBJECT

private slots:
    void picturesArePaintedForTheDensity_data() {
        QTest::addColumn<QString>("window");
        for (const char* name : kWindows) QTest::newRow(name) << QString(name);
    }
    // Every PictureBox in the window must carry the window's ratio and exactly logical size times
    // ratio in device pixels, so a 100 by 50 picture at ratio 2 must be 200 by 100.
    void picturesArePaintedForTheDensity() {
        QFETCH(QString, window);
        const auto shown = Show(window);
        const qreal ratio = shown->window->devicePixelRatioF();
        const QList<abacor::PictureBox*> boxes = shown->window->findChildren<abacor::PictureBox*>();
        // Every name in kWindows must show at least one PictureBox, or this case fails.
        QVERIFY(!boxes.isEmpty());
        for (const abacor::PictureBox* box : boxes) {
            const QPixmap picture = box->Picture();
            QCOMPARE(picture.devicePixelRatio(), ratio);
            // As many device pixels as the logical size holds at this density: drawn for it,
            // not blown up from a smaller picture.
            const QSize logical = picture.deviceIndependentSize().toSize();
            QCOMPARE(picture.size(),
                     QSize(qRound(logical.width() * ratio), qRound(logical.height() * ratio)));
        }
        // A grab that cannot be written fails the test.
        QVERIFY(shown->window->grab().save(GrabName(window, "light", ratio)));
    }

    // Each canvas pixel becomes a block of whole device pixels of its own colour, never a blend
    // of its neighbours; at a ratio of 1 the canvas shows its pixels exactly.
    void canvasShowsWholePixels() {
        const auto shown = Show("abacor3 drawing");
        auto* window = qobject_cast<MainWindow*>(shown->window.get());
        QVERIFY(window->ePic[2]->isVisible());
        const QImage canvas = window->CanvasImage();
        const QImage painted = window->ePic[2]->grab().toImage();
        const qreal ratio = painted.devicePixelRatio();
        QCOMPARE(ratio, window->devicePixelRatioF());
        // Only the width is checked against the scaled canvas; the loop below walks the painted
        // height.
        QCOMPARE(painted.width(), qRound(canvas.width() * ratio));
        int differing = 0;
        for (int y = 0; y < painted.height(); ++y)
            for (int x = 0; x < painted.width(); ++x) {
                // Each device pixel is traced back by truncating: at ratio 2, painted x 4 and 5
                // both come from canvas x 2. The clamp keeps the source inside the canvas when
                // rounding makes the painted picture a pixel larger.
                const QPoint source(qMin(canvas.width() - 1, static_cast<int>(x / ratio)),
                                    qMin(canvas.height() - 1, static_cast<int>(y / ratio)));
                // Compares whole QRgb values, alpha included, so any smoothing between neighbours
                // counts as a difference.
                if (painted.pixel(x, y) != canvas.pixel(source)) ++differing;
            }
        QCOMPARE(differing, 0);
    }

    // With a dark system palette every shown text keeps a contrast of at least 4.5 to 1 with
    // what it is drawn on; the white panels stay white with dark text.
    void darkPaletteKeepsTextReadable_data() {
        QTest::addColumn<QString>("window");
        for (const char* name : kWindows) QTest::newRow(name) << QString(name);
    }
    void darkPaletteKeepsTextReadable() {
        QFETCH(QString, window);
        // The application palette is kept here and put back at the end, so that later cases run
        // with the system colours.
        const QPalette system = QApplication::palette();
        QApplication::setPalette(DarkPalette());
        {
            const auto shown = Show(window);
            const QList<TextColours> texts = ShownTexts(shown->window.get());
            // A window showing fewer than two texts fails.
            QVERIFY(texts.size() >= 2);
            for (const TextColours& text : texts)
                QVERIFY2(
                    Contrast(text.text, text.background) >= 4.5,
                    qPrintable(QString("%1: %2 on %3")
                                   .arg(text.control, text.text.name(), text.background.name())));
            // Panels are looked up by object name, and windows without one are passed over; those
            // found must keep white Window and black WindowText in their own palette even under
            // the dark one.
            for (const char* panel : {"ePic(1)", "ePic(3)", "abAbout"}) {
                if (auto* white = shown->window->findChild<QWidget*>(panel)) {
                    QCOMPARE(white->palette().color(QPalette::Window), QColor(Qt::white));
                    QCOMPARE(white->palette().color(QPalette::WindowText), QColor(Qt::black));
                }
            }
            QVERIFY(shown->window->grab().save(
                GrabName(window, "dark", shown->window->devicePixelRatioF())));
        }
        QApplication::setPalette(system);
    }
};

// QTEST_MAIN builds the QApplication and runs each private slot; the moc include is needed because
// the Q_OBJECT class is declared in this source file.
QTEST_MAIN(LookTest)
#include "look_test.moc"
