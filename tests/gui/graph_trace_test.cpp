// Reading values off graph mode's plot in frmMain: the coordinates under the pointer, the trace by
// keys with its jumps to zeros, extrema and intersections, the Value at x and Table of values
// dialogs, what a screen reader hears, and that none of it ever gets into the canvas's picture.
#include <QAbstractItemModel>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialog>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "abacor/mainwindow/main_window.h"
#include "abacor/script/graph_reading.h"
#include "window_fixture.h"

using abacor::test::Control;

namespace {

using Keys = QList<QPair<Qt::Key, Qt::KeyboardModifiers>>;

// The window tests' fixture in graph mode, the window active so that the canvas can take the
// focus and the keys.
struct Fixture : abacor::test::WindowFixture {
    explicit Fixture(const std::optional<QByteArray>& projectFile = std::nullopt)
        : WindowFixture(projectFile) {
        modes()->setCurrentIndex(2);
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }

    QWidget* canvas() const { return Control(*window, "ePic(2)"); }
    QWidget* overlay() const { return Control(*window, "graphOverlay"); }
    QMenu* menu() const { return Control<QMenu>(*window, "canvasMenu"); }

    // The readout over the canvas as shown, "" while it is not.
    QString readout() const {
        return overlay()->isVisible() ? overlay()->property("text").toString() : QString();
    }
    QRect readoutRect() const { return overlay()->property("readoutRect").toRect(); }
    bool markerShown() const {
        return overlay()->isVisible() && overlay()->property("markerShown").toBool();
    }
    QString spoken() const { return canvas()->accessibleDescription(); }

    // Selects the function in `slot` and gives the canvas the focus, as a click on it does.
    void focusOn(int slot) {
        select(slot);
        QTest::mouseClick(canvas(), Qt::LeftButton, {}, QPoint(2, 2));
        QTRY_VERIFY(canvas()->hasFocus());
    }

    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(canvas(), key, modifiers);
    }

    // The right button at `at` over the canvas opens its menu (sent as the event it makes: a
    // right click under the offscreen platform makes none).
    void openMenu(QPoint at) {
        QContextMenuEvent click(QContextMenuEvent::Mouse, at, canvas()->mapToGlobal(at));
        QApplication::sendEvent(canvas(), &click);
        QTRY_VERIFY(menu()->isVisible());
        menu()->hide();
    }
    QAction* action(const char* name) const { return Control<QAction>(*menu(), name); }

    template <typename T>
    T* dialogPart(const char* dialog, const char* part) const {
        return Control<T>(*Control<QDialog>(*window, dialog), part);
    }
};

QStringList Row(const QAbstractItemModel& model, int row) {
    QStringList fields;
    for (int column = 0; column < model.columnCount(); ++column)
        fields << model.data(model.index(row, column)).toString();
    return fields;
}

QStringList Headers(const QAbstractItemModel& model) {
    QStringList headers;
    for (int column = 0; column < model.columnCount(); ++column)
        headers << model.headerData(column, Qt::Horizontal).toString();
    return headers;
}

}  // namespace

class GraphTraceTest : public QObject {
    Q_OBJECT

private slots:
    // Under the pointer, x and y of the plot with as many decimals as tell one pixel from the
    // next: one at 10 pixels a unit, none at one pixel a unit, three at 200.
    void pointerCoordinates_data() {
        QTest::addColumn<QString>("zoom");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QString>("shown");
        QTest::newRow("origin") << "1" << QPoint(152, 152) << "x = 0, y = 0";
        QTest::newRow("ten a unit") << "1" << QPoint(167, 132) << "x = 1.5, y = 2";
        QTest::newRow("left, below") << "1" << QPoint(3, 300) << "x = -14.9, y = -14.8";
        QTest::newRow("one a unit") << "1/10" << QPoint(167, 132) << "x = 15, y = 20";
        QTest::newRow("2.5 a unit") << "1/4" << QPoint(153, 151) << "x = .4, y = .4";
        QTest::newRow("200 a unit") << "20" << QPoint(167, 131) << "x = .075, y = .105";
        QTest::newRow("mirrored") << "-1" << QPoint(167, 132) << "x = -1.5, y = -2";
    }
    void pointerCoordinates() {
        QFETCH(QString, zoom);
        QFETCH(QPoint, at);
        QFETCH(QString, shown);
        Fixture fixture;
        fixture.zoom(zoom);
        const QString before = fixture.spoken();
        QTest::mouseMove(fixture.canvas(), at);
        QTRY_COMPARE(fixture.readout(), shown);
        // The readout never covers the pointer, and a screen reader is not told.
        QVERIFY(!fixture.readoutRect().contains(at));
        QCOMPARE(fixture.spoken(), before);
        // Gone when the pointer leaves the canvas.
        QTest::mouseMove(fixture.window.get(), QPoint(5, 5));
        QTRY_COMPARE(fixture.readout(), QString());
    }

    // The readout takes another corner where the pointer comes near it.
    void theReadoutMakesWayForThePointer() {
        Fixture fixture;
        QList<QRect> places;
        for (const QPoint at :
             {QPoint(20, 295), QPoint(290, 295), QPoint(10, 280), QPoint(150, 10)}) {
            QTest::mouseMove(fixture.canvas(), at);
            QTRY_VERIFY(!fixture.readout().isEmpty());
            QVERIFY2(
                !fixture.readoutRect().adjusted(-4, -4, 4, 4).contains(at),
                qPrintable(QStringLiteral("over the pointer at %1,%2").arg(at.x()).arg(at.y())));
            QVERIFY(fixture.canvas()->rect().contains(fixture.readoutRect()));
            places << fixture.readoutRect();
        }
        QVERIFY(places[0] != places[1]);
        // The wheel changes the zoom under a resting pointer: the numbers follow at once.
        QTest::mouseMove(fixture.canvas(), QPoint(172, 142));
        QTRY_COMPARE(fixture.readout(), QString("x = 2, y = 1"));
        abacor::test::TurnWheel(fixture.canvas(), 120);
        QCOMPARE(fixture.readout(), QString("x = 1, y = .5"));
    }

    void traceAlongAParabola() {
        Fixture fixture;
        fixture.enter(3, "x^2");
        fixture.focusOn(3);
        const QString described = fixture.spoken();
        // The first arrow key puts the marker at x = 0, each further one moves it a column.
        fixture.press(Qt::Key_Right);
        QCOMPARE(fixture.readout(), QString("x = 0\nx^2 = 0"));
        QVERIFY(fixture.markerShown());
        fixture.press(Qt::Key_Right);
        QCOMPARE(fixture.readout(), QString("x = .1\nx^2 = .01"));
        QCOMPARE(fixture.spoken(), QString("x = .1, x^2 = .01"));
        fixture.press(Qt::Key_Right, Qt::ShiftModifier);
        QCOMPARE(fixture.spoken(), QString("x = 1.1, x^2 = 1.21"));
        fixture.press(Qt::Key_Left);
        fixture.press(Qt::Key_Left);
        QCOMPARE(fixture.spoken(), QString("x = .9, x^2 = .81"));
        // The minimum lies to the left; to the right there is none in view.
        fixture.press(Qt::Key_M);
        QCOMPARE(fixture.spoken(),
                 QString("No minimum or maximum to the right; x = .9, x^2 = .81"));
        fixture.press(Qt::Key_M, Qt::ShiftModifier);
        QCOMPARE(fixture.readout(), QString("Minimum\nx = 0\nx^2 = 0"));
        QCOMPARE(fixture.spoken(), QString("x = 0, x^2 = 0 (minimum)"));
        // From a point, the next step goes to the next column.
        fixture.press(Qt::Key_Left);
        QCOMPARE(fixture.spoken(), QString("x = -.1, x^2 = .01"));
        fixture.press(Qt::Key_Home);
        QCOMPARE(fixture.spoken(), QString("x = -15, x^2 = 225"));
        QVERIFY(fixture.markerShown());  // at the top edge, pointing up to the value
        fixture.press(Qt::Key_Left);
        QCOMPARE(fixture.spoken(), QString("x = -15, x^2 = 225"));  // no further than the edge
        fixture.press(Qt::Key_End);
        QCOMPARE(fixture.spoken(), QString("x = 15, x^2 = 225"));
        // The list shows the function traced.
        QCOMPARE(fixture.list()->currentRow(), 3);
        fixture.press(Qt::Key_Escape);
        QCOMPARE(fixture.readout(), QString());
        QVERIFY(!fixture.markerShown());
        QCOMPARE(fixture.spoken(), described);
        // Esc ended the trace and nothing else: the canvas keeps the focus.
        QVERIFY(fixture.canvas()->hasFocus());
    }

    // The zeros of x^2-2 to the last digit the engine writes, either way from the marker; at
    // zoom -1 the canvas is mirrored and "to the right" is towards the smaller x.
    void snapsToZeros_data() {
        QTest::addColumn<QString>("zoom");
        QTest::addColumn<QString>("right");
        QTest::addColumn<QString>("left");
        QTest::newRow("plain") << "1"
                               << "1.4142135623731"
                               << "-1.4142135623731";
        QTest::newRow("mirrored") << "-1"
                                  << "-1.4142135623731"
                                  << "1.4142135623731";
    }
    void snapsToZeros() {
        QFETCH(QString, zoom);
        QFETCH(QString, right);
        QFETCH(QString, left);
        Fixture fixture;
        fixture.enter(0, "x^2-2");
        fixture.zoom(zoom);
        fixture.focusOn(0);
        fixture.press(Qt::Key_Z);
        QVERIFY(fixture.spoken().startsWith("x = " + right + ", x^2-2 = "));
        QVERIFY(fixture.spoken().endsWith(" (zero)"));
        QVERIFY(fixture.readout().startsWith("Zero\nx = " + right + "\n"));
        fixture.press(Qt::Key_Z);
        QVERIFY(fixture.spoken().startsWith("No zero to the right; x = " + right));
        fixture.press(Qt::Key_Z, Qt::ShiftModifier);
        QVERIFY(fixture.spoken().startsWith("x = " + left + ", "));
    }

    void snapsToAnIntersection() {
        Fixture fixture;
        fixture.enter(0, "x");
        fixture.enter(1, "4-x");
        fixture.focusOn(0);
        fixture.press(Qt::Key_I);
        QCOMPARE(fixture.spoken(), QString("x = 2, x = 2 (intersection with 4-x)"));
        QCOMPARE(fixture.readout(), QString("Intersection with 4-x\nx = 2\nx = 2"));
        // Down goes to the other function at the same x.
        fixture.press(Qt::Key_Down);
        QCOMPARE(fixture.spoken(), QString("x = 2, 4-x = 2"));
        QCOMPARE(fixture.list()->currentRow(), 1);
        fixture.press(Qt::Key_I, Qt::ShiftModifier);
        QVERIFY(fixture.spoken().startsWith("No intersection to the left; "));
    }

    // 1/x has no number at 0: the trace says so and waits on the axis, other functions are
    // passed over there, and the pole is no zero.
    void aFunctionWithAPole() {
        Fixture fixture;
        fixture.enter(0, "1/x");
        fixture.enter(1, "x");
        fixture.focusOn(0);
        fixture.press(Qt::Key_Right);
        QCOMPARE(fixture.readout(), QString("x = 0\n1/x has no value"));
        QCOMPARE(fixture.spoken(), QString("x = 0, 1/x has no value"));
        QVERIFY(fixture.markerShown());
        fixture.press(Qt::Key_Right);
        QCOMPARE(fixture.spoken(), QString("x = .1, 1/x = 10"));
        fixture.press(Qt::Key_Z, Qt::ShiftModifier);
        QVERIFY(fixture.spoken().startsWith("No zero to the left; "));
        fixture.press(Qt::Key_Left);
        fixture.press(Qt::Key_Left);
        QCOMPARE(fixture.spoken(), QString("x = -.1, 1/x = -10"));
        fixture.press(Qt::Key_Z);
        QVERIFY(fixture.spoken().startsWith("No zero to the right; "));
        // At x = 0 only x has a number.
        fixture.press(Qt::Key_Right);
        fixture.press(Qt::Key_Down);
        QCOMPARE(fixture.spoken(), QString("x = 0, x = 0"));
        fixture.press(Qt::Key_Up);
        QCOMPARE(fixture.spoken(), QString("No function above with a value here; x = 0, x = 0"));
    }

    // The canvas's menu offers the jumps in graph mode, from where it was opened.
    void theMenuJumpsFromWhereItOpened() {
        Fixture fixture;
        fixture.enter(0, "x^2-2");
        fixture.openMenu(QPoint(172, 60));  // x = 2
        QVERIFY(fixture.action("valueAtX")->isVisible());
        QVERIFY(fixture.action("tableOfValues")->isVisible());
        fixture.action("zeroLeft")->trigger();
        QVERIFY(fixture.spoken().startsWith("x = 1.4142135623731, "));
        fixture.openMenu(QPoint(100, 60));
        fixture.action("extremumRight")->trigger();  // from the trace, not from the click
        QVERIFY(fixture.spoken().startsWith(
            "No minimum or maximum to the right; x = 1.4142135623731, "));
        fixture.action("zeroLeft")->trigger();
        fixture.action("extremumRight")->trigger();
        QVERIFY(fixture.spoken().startsWith("x = 0, x^2-2 = -2 (minimum)"));
    }

    // The menu takes the pointer away: after a jump chosen from it the coordinates do not stay
    // behind, and they come back with the next move over the canvas.
    void theCoordinatesGoWithTheMenu() {
        Fixture fixture;
        fixture.enter(0, "x");
        fixture.enter(1, "4-x");
        QTest::mouseMove(fixture.canvas(), QPoint(57, 57));
        QTRY_VERIFY(fixture.readout().contains("y = 9.5"));
        fixture.openMenu(QPoint(57, 57));
        fixture.action("intersectionRight")->trigger();
        QVERIFY(fixture.spoken().startsWith("x = 2, "));
        QVERIFY(!fixture.readout().contains("y = 9.5"));
        QVERIFY(!fixture.readout().isEmpty());  // the trace's own lines stay
        QTest::mouseMove(fixture.canvas(), QPoint(152, 152));
        QTRY_VERIFY(fixture.readout().contains("x = 0, y = 0"));
    }

    void theMenuReadsNoValuesOffADrawing() {
        Fixture fixture(QByteArray("[Projects]\r\nDraw=D\r\n[D]\r\nCIRCLE 0,0,10,4\r\n"));
        fixture.choose("Draw");
        fixture.openMenu(QPoint(100, 100));
        for (const char* name : {"valueAtX", "tableOfValues", "goToMenu"})
            QVERIFY2(!fixture.action(name)->isVisible(), name);
        QTest::mouseMove(fixture.canvas(), QPoint(100, 100));
        QTest::keyClick(fixture.canvas(), Qt::Key_Right);
        QCOMPARE(fixture.readout(), QString());
    }

    void valueAtX() {
        Fixture fixture;
        fixture.enter(0, "x^2");
        fixture.enter(1, "1/x");
        fixture.openMenu(QPoint(172, 60));
        fixture.action("valueAtX")->trigger();
        auto* term = fixture.dialogPart<QLineEdit>("valueAtX", "xTerm");
        auto* values = fixture.dialogPart<QPlainTextEdit>("valueAtX", "values");
        QCOMPARE(term->text(), QString("2"));  // where the menu was opened
        QCOMPARE(values->toPlainText(), QString("x = 2\n\nx^2 = 4\n1/x = .5"));
        term->clear();
        QTest::keyClicks(term, "1/4");
        QCOMPARE(values->toPlainText(), QString("x = .25\n\nx^2 = .0625\n1/x = 4"));
        term->setText("0");
        QCOMPARE(values->toPlainText(), QString("x = 0\n\nx^2 = 0\n1/x has no value"));
        term->setText("pi");  // unknown: the engine gives the term back
        QCOMPARE(values->toPlainText(), QString("The term has no value."));
        term->setText("-2^2");
        QGuiApplication::clipboard()->clear();
        QTest::mouseClick(fixture.dialogPart<QPushButton>("valueAtX", "copy"), Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("x = -4\n\nx^2 = 16\n1/x = -.25"));
        QVERIFY(values->textInteractionFlags().testFlag(Qt::TextSelectableByKeyboard));
    }

    void tableOfValues() {
        Fixture fixture;
        fixture.enter(0, "x^2");
        fixture.enter(2, "1/x");
        fixture.openMenu(QPoint(100, 100));
        fixture.action("tableOfValues")->trigger();
        const char* dialog = "tableOfValues";
        // At first the x in view, a row every ten pixels.
        QCOMPARE(fixture.dialogPart<QLineEdit>(dialog, "from")->text(), QString("-15"));
        QCOMPARE(fixture.dialogPart<QLineEdit>(dialog, "to")->text(), QString("15"));
        QCOMPARE(fixture.dialogPart<QLineEdit>(dialog, "step")->text(), QString("1"));
        const QAbstractItemModel& model = *fixture.dialogPart<QTableView>(dialog, "table")->model();
        QTRY_COMPARE(model.rowCount(), 31);

        fixture.dialogPart<QLineEdit>(dialog, "from")->setText("-1");
        fixture.dialogPart<QLineEdit>(dialog, "to")->setText("1");
        fixture.dialogPart<QLineEdit>(dialog, "step")->setText("1/2");
        QTest::mouseClick(fixture.dialogPart<QPushButton>(dialog, "fill"), Qt::LeftButton);
        QTRY_VERIFY(!fixture.dialogPart<QProgressBar>(dialog, "progress")->isVisible());
        QCOMPARE(Headers(model), QStringList({"x", "x^2", "1/x"}));
        QCOMPARE(model.rowCount(), 5);
        QCOMPARE(Row(model, 0), QStringList({"-1", "1", "-1"}));
        QCOMPARE(Row(model, 1), QStringList({"-.5", ".25", "-2"}));
        QCOMPARE(Row(model, 2), QStringList({"0", "0", ""}));
        QCOMPARE(Row(model, 4), QStringList({"1", "1", "1"}));

        QTest::mouseClick(fixture.dialogPart<QPushButton>(dialog, "copy"), Qt::LeftButton);
        QVERIFY(QGuiApplication::clipboard()->text().startsWith(
            "x\tx^2\t1/x\n-1\t1\t-1\n-.5\t.25\t-2\n0\t0\t\n"));
        QTest::mouseClick(fixture.dialogPart<QPushButton>(dialog, "copyCsv"), Qt::LeftButton);
        QVERIFY(QGuiApplication::clipboard()->text().startsWith("x,x^2,1/x\n-1,1,-1\n"));
        fixture.savePath = fixture.folder.filePath("table.csv");
        QTest::mouseClick(fixture.dialogPart<QPushButton>(dialog, "saveCsv"), Qt::LeftButton);
        QFile saved(fixture.savePath);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(),
                 QByteArray("x,x^2,1/x\n-1,1,-1\n-.5,.25,-2\n0,0,\n.5,.25,2\n1,1,1\n"));

        // A term that is no number says so and leaves the table empty; so does a step that
        // leads away from the end, in a sentence like the dialog's others.
        fixture.dialogPart<QLineEdit>(dialog, "step")->setText("pi");
        QTest::keyClick(fixture.dialogPart<QLineEdit>(dialog, "step"), Qt::Key_Return);
        QCOMPARE(model.rowCount(), 0);
        QVERIFY(fixture.dialogPart<QLabel>(dialog, "problem")->isVisible());
        fixture.dialogPart<QLineEdit>(dialog, "step")->setText("-1");
        QTest::keyClick(fixture.dialogPart<QLineEdit>(dialog, "step"), Qt::Key_Return);
        const QString problem = fixture.dialogPart<QLabel>(dialog, "problem")->text();
        QVERIFY2(problem.front().isUpper() && problem.endsWith('.'), qPrintable(problem));

        // The columns grow with the numbers of later rows, which the first rows do not show.
        fixture.dialogPart<QLineEdit>(dialog, "from")->setText("1");
        fixture.dialogPart<QLineEdit>(dialog, "to")->setText("3000");
        fixture.dialogPart<QLineEdit>(dialog, "step")->setText("1/7");
        QTest::mouseClick(fixture.dialogPart<QPushButton>(dialog, "fill"), Qt::LeftButton);
        QTRY_VERIFY(!fixture.dialogPart<QProgressBar>(dialog, "progress")->isVisible());
        auto* view = fixture.dialogPart<QTableView>(dialog, "table");
        for (int column = 0; column < model.columnCount(); ++column) {
            int widest = 0;
            for (int row = 0; row < model.rowCount(); ++row)
                widest = std::max(widest,
                                  view->fontMetrics().horizontalAdvance(
                                      model.data(model.index(row, column)).toString()));
            QVERIFY2(view->columnWidth(column) > widest, qPrintable(QString::number(column)));
        }
    }

    // 10,000 rows of 32 functions fill in slices between the window's events, with a progress
    // bar; closing the dialog ends the filling.
    void aLargeTableFillsInSteps() {
        Fixture fixture;
        for (int slot = 0; slot < 32; ++slot)
            fixture.enter(slot, QStringLiteral("x*%1+sin(x)").arg(slot));
        fixture.openMenu(QPoint(100, 100));
        fixture.action("tableOfValues")->trigger();
        QPointer<QDialog> dialog = Control<QDialog>(*fixture.window, "tableOfValues");
        Control<QLineEdit>(*dialog, "from")->setText("1");
        Control<QLineEdit>(*dialog, "to")->setText("10000");
        Control<QLineEdit>(*dialog, "step")->setText("1");
        QTest::mouseClick(Control<QPushButton>(*dialog, "fill"), Qt::LeftButton);
        const QAbstractItemModel& model = *Control<QTableView>(*dialog, "table")->model();
        auto* progress = Control<QProgressBar>(*dialog, "progress");
        QCOMPARE(model.columnCount(), 33);
        QVERIFY(progress->isVisible());
        QCOMPARE(progress->maximum(), 10000);
        const int first = model.rowCount();
        QVERIFY(first >= 1 && first < 10000);
        const QStringList row = Row(model, 0);
        QCOMPARE(row.first(), QString("1"));
        for (int slot = 0; slot < 32; ++slot)
            QCOMPARE(row[slot + 1],
                     QString::fromStdString(
                         abacor::GraphValueAt(fixture.window->GraphFunctions()[slot], 1).text));
        // The window goes on answering in between, and the rows grow.
        QTRY_VERIFY(model.rowCount() > first);
        QVERIFY(!Control<QPushButton>(*dialog, "copy")->isEnabled());
        dialog->close();
        QTRY_VERIFY(dialog.isNull());
    }

    // Nothing of it gets into the picture: the canvas's image, a copy and a saved picture stay
    // the plot, while what is painted on the screen shows the marker and the readout.
    void thePictureStaysThePlot() {
        Fixture fixture;
        fixture.enter(0, "x^2-2");
        fixture.enter(1, "x");
        const QImage plot = fixture.window->CanvasImage();
        // What the screen shows of the canvas with the focus and nothing over it.
        fixture.focusOn(0);
        QTest::mouseMove(fixture.window.get(), QPoint(5, 5));
        QTRY_VERIFY(!fixture.overlay()->isVisible());
        const QImage painted = fixture.canvas()->grab().toImage();

        QTest::mouseMove(fixture.canvas(), QPoint(200, 200));
        QTRY_VERIFY(!fixture.readout().isEmpty());
        QCOMPARE(fixture.window->CanvasImage(), plot);
        fixture.press(Qt::Key_Right);
        fixture.press(Qt::Key_Z);
        fixture.press(Qt::Key_I);
        QVERIFY(fixture.markerShown());
        QCOMPARE(fixture.window->CanvasImage(), plot);
        QVERIFY(fixture.canvas()->grab().toImage() != painted);

        QGuiApplication::clipboard()->clear();
        QTest::keyClick(fixture.canvas(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
                 plot.convertToFormat(QImage::Format_RGB32));
        fixture.savePath = fixture.folder.filePath("plot.png");
        fixture.action("savePicture")->trigger();
        QCOMPARE(QImage(fixture.savePath).convertToFormat(QImage::Format_RGB32),
                 plot.convertToFormat(QImage::Format_RGB32));

        fixture.openMenu(QPoint(100, 100));
        fixture.action("valueAtX")->trigger();
        QCOMPARE(fixture.window->CanvasImage(), plot);
        Control<QDialog>(*fixture.window, "valueAtX")->close();
        fixture.action("tableOfValues")->trigger();
        QCOMPARE(fixture.window->CanvasImage(), plot);
        Control<QDialog>(*fixture.window, "tableOfValues")->close();
        // The offscreen platform gives the window no activation back from a closed dialog.
        fixture.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(fixture.window.get()));

        // Once the trace ends and the pointer leaves, the screen shows the plot alone again.
        fixture.focusOn(0);
        fixture.press(Qt::Key_Escape);
        QTest::mouseMove(fixture.window.get(), QPoint(5, 5));
        QTRY_VERIFY(!fixture.overlay()->isVisible());
        QCOMPARE(fixture.canvas()->grab().toImage(), painted);
    }
};

QTEST_MAIN(GraphTraceTest)
#include "graph_trace_test.moc"
