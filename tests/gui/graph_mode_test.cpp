// Graph mode in frmMain: the function list and its editing, the plot on the canvas and the zoom.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <memory>

#include "abacor/mainwindow/main_window.h"
#include "window_fixture.h"

using abacor::test::Control;

using abacor::MainWindow;

namespace {

const QColor kBlack(0, 0, 0);
const QColor kGrey(128, 128, 128);
const QColor kWhite(255, 255, 255);

// The window tests' fixture, opened in graph mode.
struct Fixture : abacor::test::WindowFixture {
    Fixture() { modes()->setCurrentIndex(2); }

    bool columnHas(int x, const QColor& colour) const {
        const QImage image = window->CanvasImage();
        for (int y = 0; y < image.height(); ++y)
            if (image.pixelColor(x, y) == colour) return true;
        return false;
    }
};

}  // namespace

class GraphModeTest : public QObject {
    Q_OBJECT

private slots:
    void showsTheListAndTheCanvas() {
        Fixture fixture;
        MainWindow& window = *fixture.window;
        QCOMPARE(window.ModeKind(), abacor::ModeKind::GraphMode);
        QCOMPARE(window.size(), QSize(624, 376));  // 9450 x 6000 outer
        QCOMPARE(window.abList->geometry().top(), 32);
        QCOMPARE(window.abList->count(), 32);
        QVERIFY(Control(window, "ePic(2)")->isVisible() &&
                Control<QComboBox>(window, "eZoom")->isVisible());
        QVERIFY(Control<QLabel>(window, "eLabel(2)")->isVisible());
        QVERIFY(!window.abInput->isVisible());
        QCOMPARE(Control<QLabel>(window, "eLabel(2)")->text(), QString("1 x"));
        // Only the grey axes.
        QCOMPARE(fixture.pixel(152, 10), kGrey);
        QCOMPARE(fixture.pixel(10, 152), kGrey);
        QCOMPARE(fixture.pixel(100, 100), kWhite);
    }

    void editsAndClearsFunctions() {
        Fixture fixture;
        MainWindow& window = *fixture.window;
        fixture.enter(5, "x^2");
        QCOMPARE(fixture.asked.value(0), QStringList({"Enter function", "Enter new function", ""}));
        QCOMPARE(fixture.line(5), QString(" 5. f(x): x^2"));
        // Back in graph mode, the listing form.
        window.eModeSelect->setCurrentIndex(0);
        window.eModeSelect->setCurrentIndex(2);
        QCOMPARE(fixture.line(5), QString("5. f(x): x^2"));
        QCOMPARE(fixture.line(12), QString("12."));

        fixture.enter(5, "  sin(x)  ");
        QCOMPARE(fixture.asked.value(1).value(2), QString("x^2"));
        QCOMPARE(window.GraphFunctions()[5], std::string("sin(x)"));
        QCOMPARE(fixture.line(5), QString(" 5. f(x): sin(x)"));
        QVERIFY(fixture.columnHas(200, QColor(128, 0, 128)));  // slot 5: dark magenta

        fixture.enter(5, QString());  // cancelled
        QCOMPARE(window.GraphFunctions()[5], std::string("sin(x)"));
        fixture.enter(5, "   ");  // blanks only: removed
        QCOMPARE(fixture.line(5), QString(" 5."));
        QVERIFY(!fixture.columnHas(200, QColor(128, 0, 128)));

        fixture.enter(12, "x");
        QCOMPARE(fixture.line(12), QString("12. f(x): x"));
        fixture.select(12);
        QTest::keyClick(window.abList, Qt::Key_Delete);
        QCOMPARE(fixture.line(12), QString("12."));
        QCOMPARE(window.GraphFunctions()[12], std::string());
    }

    void plotsEachFunctionInItsColour() {
        Fixture fixture;
        fixture.enter(0, "x*x");
        QCOMPARE(fixture.pixel(152, 152), kBlack);  // through the origin
        QCOMPARE(fixture.pixel(162, 142), kBlack);  // x = 1, y = 1 at 10 pixels a unit
        fixture.enter(0, "1/x");
        QVERIFY(fixture.columnHas(150, kBlack));
        QVERIFY(!fixture.columnHas(152, kBlack));  // the gap at x = 0
        fixture.enter(0, "");
        fixture.enter(7, "1");
        fixture.enter(8, "2");
        QCOMPARE(fixture.pixel(100, 142), kBlack);             // slot 7 is black like slot 0
        QCOMPARE(fixture.pixel(100, 132), QColor(0, 0, 128));  // slot 8 dark blue like slot 1
    }

    void zoomsByTheZoomBox() {
        Fixture fixture;
        MainWindow& window = *fixture.window;
        fixture.enter(0, "x*x");
        fixture.zoom("-1");  // mirrors both axes: x = 1 is drawn left, y = 1 down
        QCOMPARE(Control<QLabel>(window, "eLabel(2)")->text(), QString("-1 x"));
        QCOMPARE(fixture.pixel(162, 162), kBlack);
        QCOMPARE(fixture.pixel(162, 142), kWhite);
        for (const QString text : {"0", "abc", "1E38", "1E-50"}) {
            fixture.zoom(text);
            QCOMPARE(window.ZoomFactor(), -10.0F);
            QCOMPARE(Control<QLabel>(window, "eLabel(2)")->text(), QString("-1 x"));
            // The box shows the zoom in effect again.
            QTRY_COMPARE(Control<QComboBox>(window, "eZoom")->currentText(), QString("-1"));
        }
        Control<QComboBox>(window, "eZoom")->setCurrentIndex(6);  // "1/4", chosen from the list
        emit Control<QComboBox>(window, "eZoom")->activated(6);
        QCOMPARE(window.ZoomFactor(), 2.5F);
        QCOMPARE(Control<QLabel>(window, "eLabel(2)")->text(), QString(".25 x"));
        QCOMPARE(fixture.pixel(162, 112), kBlack);  // x = 4: y = 16 units, at 2.5 pixels a unit
        // Typed as a user types, key by key: "1" is 1, not completed to an item beginning so.
        for (const char* typed : {"1", "2"}) {
            QLineEdit* line = Control<QComboBox>(window, "eZoom")->lineEdit();
            line->clear();
            QTest::keyClicks(line, typed);
            QTest::keyClick(line, Qt::Key_Return);
            QCOMPARE(window.ZoomFactor(), 10.0F * QString(typed).toFloat());
        }
    }

    // The wheel over the plot steps through the zoom items as over the box, from the zoom in
    // effect: away from the user to the next larger one, towards the user to the next smaller.
    void theWheelOverTheCanvasStepsTheZoom() {
        Fixture fixture;
        MainWindow& window = *fixture.window;
        fixture.enter(0, "x*x");
        QWidget* canvas = Control(window, "ePic(2)");
        auto* box = Control<QComboBox>(window, "eZoom");
        const QImage before = window.CanvasImage();
        abacor::test::TurnWheel(canvas, 120);
        QCOMPARE(box->currentText(), QString("2"));
        QCOMPARE(window.ZoomFactor(), 20.0F);
        QCOMPARE(Control<QLabel>(window, "eLabel(2)")->text(), QString("2 x"));
        QVERIFY(window.CanvasImage() != before);
        abacor::test::TurnWheel(canvas, -120);
        abacor::test::TurnWheel(canvas, -120);
        QCOMPARE(box->currentText(), QString("1/2"));
        QCOMPARE(window.ZoomFactor(), 5.0F);
        // At the ends of the items the wheel goes no further.
        for (int turn = 0; turn < 12; ++turn) abacor::test::TurnWheel(canvas, 120);
        QCOMPARE(box->currentText(), QString("20"));
        QCOMPARE(window.ZoomFactor(), 200.0F);
        // A zoom typed in steps to the next item beyond it, over the canvas and over the box,
        // which takes the wheel with the focus in the active window.
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        for (const bool overBox : {false, true}) {
            if (overBox) box->setFocus();
            QWidget* under = overBox ? static_cast<QWidget*>(box) : canvas;
            fixture.zoom("3");
            abacor::test::TurnWheel(under, -120);
            QCOMPARE(box->currentText(), QString("2"));
            QCOMPARE(window.ZoomFactor(), 20.0F);
            fixture.zoom("3");
            abacor::test::TurnWheel(under, 120);
            QCOMPARE(box->currentText(), QString("4"));
            fixture.zoom("0,3");
            abacor::test::TurnWheel(under, -120);
            QCOMPARE(box->currentText(), QString("1/4"));
            fixture.zoom("-3");  // mirrored: by its size
            abacor::test::TurnWheel(under, 120);
            QCOMPARE(window.ZoomFactor(), 40.0F);
        }

        // The plot saved as SVG: the axes and the curve as lines, in their colours.
        fixture.savePath = fixture.folder.filePath("plot.svg");
        canvas->findChild<QAction*>("savePicture")->trigger();
        QFile svg(fixture.savePath);
        QVERIFY(svg.open(QIODevice::ReadOnly));
        const QByteArray vector = svg.readAll();
        QVERIFY(vector.count("<line") > 100);
        QVERIFY(vector.contains("#808080"));
        QVERIFY(vector.contains("#000000"));
    }

    void zoomBoxTakesTheWheelOnlyWithFocus() {
        Fixture fixture;
        MainWindow& window = *fixture.window;
        const auto turn = [&] { abacor::test::TurnWheel(Control<QComboBox>(window, "eZoom")); };
        // The focus counts only in the active window.
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        window.abList->setFocus();
        turn();
        QCOMPARE(Control<QComboBox>(window, "eZoom")->currentText(), QString("1"));
        QCOMPARE(window.ZoomFactor(), 10.0F);
        // With the focus a turn picks another item and applies it.
        Control<QComboBox>(window, "eZoom")->setFocus();
        turn();
        QVERIFY(Control<QComboBox>(window, "eZoom")->currentText() != QString("1"));
        QCOMPARE(window.ZoomFactor(),
                 *abacor::ZoomFactorOfText(
                     Control<QComboBox>(window, "eZoom")->currentText().toStdString()));
    }
};

QTEST_MAIN(GraphModeTest)
#include "graph_mode_test.moc"
