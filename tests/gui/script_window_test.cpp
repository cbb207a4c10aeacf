// The script projects in frmMain: project entries, the canvas, the status and log panels, debug
// mode, value editing and the info screen, with the example project file beside the program.
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QToolTip>
#include <algorithm>
#include <memory>

#include "abacor/mainwindow/main_window.h"
#include "window_fixture.h"

using abacor::test::Control;

using abacor::MainWindow;

namespace {

const QString kVersion = "Abacor 4 [beta 02]";
// Client sizes of the tall window, narrow and wide: outer twips less the frame, in pixels.
const QSize kNarrow(317, 376);
const QSize kWide(624, 376);

// The window tests' fixture, with the example project file beside the program unless a test
// brings its own.
struct Fixture : abacor::test::WindowFixture {
    explicit Fixture(const QByteArray& projectFile = abacor::test::ExampleProjectFile())
        : WindowFixture(projectFile) {}

    // Chooses the mode-list entry with this caption, as a click in the list would.
    void choose(const QString& caption) {
        QVERIFY2(WindowFixture::choose(caption), qPrintable(caption));
    }
};

}  // namespace

class ScriptWindowTest : public QObject {
    Q_OBJECT

private slots:
    void examplesRunAsFormsAndDrawings_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("firstLine");
        QTest::addColumn<int>("errors");
        QTest::newRow("form") << "Circle: radius, circumference and area" << 3
                              << "(Radius         : 10)" << 0;
        QTest::newRow("loan") << "Loan: monthly payment" << 3 << "(Amount         : 10000)" << 0;
        QTest::newRow("drawing") << "Drawing: a house" << 4 << "A house drawn with lines and shapes"
                                 << 0;
        QTest::newRow("palette") << "Drawing: every command and colour" << 4
                                 << "Top: colours 0 to 7, then 8 to 15" << 0;
        QTest::newRow("circles") << "Circles: the first example" << 4 << "(Radius         : 5 cm)"
                                 << 0;
        QTest::newRow("log") << "Script log: every category (tick Debug mode)" << 3
                             << "(Price          : 2.5)" << 4;
    }
    void examplesRunAsFormsAndDrawings() {
        QFETCH(QString, caption);
        QFETCH(int, kind);
        QFETCH(QString, firstLine);
        QFETCH(int, errors);
        Fixture fixture;
        MainWindow& window = *fixture.window;
        fixture.choose(caption);
        QCOMPARE(static_cast<int>(window.ModeKind()), kind);
        QCOMPARE(fixture.lines().value(0), firstLine);
        QCOMPARE(Control<QLabel>(window, "eLabel(3)")->text(),
                 kVersion + QString("\n%1 Error(s)").arg(errors));
        QCOMPARE(window.Scripts().ErrorIconShown(), errors > 0);
        QCOMPARE(window.size(), kind == 4 ? kWide : kNarrow);
        QVERIFY(Control(window, "ePic(3)")->isVisible() &&
                !Control(window, "ePic(1)")->isVisible());
        QVERIFY(!window.abInput->isVisible() && !window.abOutput->isVisible());
        QCOMPARE(window.abList->geometry(), QRect(8, 32, 300, 301));  // in place of the input
        QCOMPARE(Control(window, "ePic(2)")->isVisible(), kind == 4);
        QVERIFY(!Control(window, "ePic(4)")->isVisible() &&
                !Control<QComboBox>(window, "eZoom")->isVisible());
    }

    void canvasHoldsTheDrawing() {
        Fixture fixture("[Projects]\r\nDraw=D\r\n[D]\r\nCIRCLE 0,0,10,4\r\nPIXEL 1,1,16\r\n");
        MainWindow& window = *fixture.window;
        fixture.choose("Draw");
        QVERIFY(Control(window, "ePic(2)")->isVisible());
        QCOMPARE(Control(window, "ePic(2)")->geometry(), QRect(315, 30, 303, 303));
        const QColor darkRed(128, 0, 0);
        QCOMPARE(fixture.pixel(166, 152), darkRed);
        QCOMPARE(fixture.pixel(152, 138), darkRed);
        QCOMPARE(fixture.pixel(152, 152), QColor(Qt::white));
        QCOMPARE(fixture.pixel(153, 151), QColor(Qt::black));
        // The picture survives hiding, and what is painted is the picture.
        Control(window, "ePic(2)")->hide();
        Control(window, "ePic(2)")->show();
        const QImage shown = Control(window, "ePic(2)")->grab().toImage();
        QCOMPARE(shown.pixelColor(166, 152), darkRed);
        QCOMPARE(shown.pixelColor(152, 152), QColor(Qt::white));
    }

    // The right button over the canvas offers the picture: copied as an image, saved as PNG and
    // as SVG, each the picture shown; a save that fails says why and leaves no file.
    void theCanvasMenuCopiesAndSavesThePicture() {
        Fixture fixture("[Projects]\r\nDraw=D\r\n[D]\r\nCIRCLE 0,0,10,4\r\nLINE -50,0,50,0,9\r\n");
        MainWindow& window = *fixture.window;
        fixture.choose("Draw");
        QWidget* canvas = Control(window, "ePic(2)");
        auto* menu = canvas->findChild<QMenu*>("canvasMenu");
        QVERIFY(menu);
        QContextMenuEvent click(
            QContextMenuEvent::Mouse, QPoint(20, 20), canvas->mapToGlobal(QPoint(20, 20)));
        QApplication::sendEvent(canvas, &click);
        QTRY_VERIFY(menu->isVisible());
        menu->hide();

        QGuiApplication::clipboard()->clear();
        menu->findChild<QAction*>("copyPicture")->trigger();
        QCOMPARE(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
                 window.CanvasImage().convertToFormat(QImage::Format_RGB32));

        fixture.savePath = fixture.folder.filePath("drawing.png");
        menu->findChild<QAction*>("savePicture")->trigger();
        QCOMPARE(fixture.savesOffered, QList<bool>({true}));
        QImage saved(fixture.savePath);
        QCOMPARE(saved.convertToFormat(QImage::Format_RGB32),
                 window.CanvasImage().convertToFormat(QImage::Format_RGB32));

        fixture.savePath = fixture.folder.filePath("drawing.svg");
        menu->findChild<QAction*>("savePicture")->trigger();
        QFile svg(fixture.savePath);
        QVERIFY(svg.open(QIODevice::ReadOnly));
        const QByteArray vector = svg.readAll();
        QVERIFY(vector.contains("<svg"));
        QVERIFY(vector.contains("<circle"));
        QVERIFY(vector.contains("<line"));

        // Cancelled: nothing written.
        fixture.savePath.clear();
        menu->findChild<QAction*>("savePicture")->trigger();
        // Into a folder that is not there: no file, and the reason beside the canvas.
        fixture.savePath = fixture.folder.filePath("missing/drawing.png");
        menu->findChild<QAction*>("savePicture")->trigger();
        QVERIFY(!QFileInfo::exists(fixture.savePath));
        auto* failed = canvas->findChild<QMessageBox*>("saveFailed");
        QVERIFY(failed);
        QTRY_VERIFY(failed->isVisible());
        QVERIFY(failed->text().startsWith("Cannot save " + fixture.savePath + ": "));
        failed->accept();
        QTRY_VERIFY(!canvas->findChild<QMessageBox*>("saveFailed"));
    }

    // Each log line that comes from a script line names that line of the project file in its
    // tool tip; the log's texts stay as they are.
    void logLinesNameTheirProjectFileLine() {
        Fixture fixture(
            "[Projects]\r\nForm=F\r\n[F]\r\nDEBUG\r\n\r\nALIAS r\r\n"
            "SET 'r'!=2\r\nbogus line\r\nDISPLAY 0,'r',Radius,!$\r\n");
        MainWindow& window = *fixture.window;
        fixture.choose("Form");
        window.eCheck[4]->setChecked(true);
        for (int box = 0; box < 4; ++box) window.eCheck[box]->setChecked(true);
        auto* view = Control<QPlainTextEdit>(window, "eText(0)");
        QTRY_VERIFY(view->isVisible());
        const QStringList lines = view->toPlainText().split('\n');
        const auto tipOf = [&](const QString& start) -> QString {
            const int line = static_cast<int>(
                std::find_if(lines.begin(),
                             lines.end(),
                             [&](const QString& text) { return text.startsWith(start); }) -
                lines.begin());
            if (line >= lines.size()) return "no line " + start;
            QTextCursor cursor(view->document()->findBlockByNumber(line));
            const QPoint at = view->cursorRect(cursor).center() + QPoint(4, 0);
            QToolTip::hideText();
            if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); })) return "not hidden";
            QHelpEvent help(QEvent::ToolTip, at, view->viewport()->mapToGlobal(at));
            QApplication::sendEvent(view->viewport(), &help);
            return QToolTip::isVisible() ? QToolTip::text() : QString();
        };
        QCOMPARE(tipOf("  Aliases: r"), QString("Line 6 of the project file"));
        QCOMPARE(tipOf("  Unknown command: bogus"), QString("Line 8 of the project file"));
        QCOMPARE(tipOf("  Set"), QString("Line 7 of the project file"));
        QCOMPARE(tipOf("  Displaying"), QString("Line 9 of the project file"));
        QCOMPARE(tipOf("Loading script"), QString());
        QCOMPARE(tipOf("  Script loaded"), QString());
    }

    // In a log longer than its view, scrolled down, the tool tip names the line under the
    // pointer and leaves the view where it is.
    void aToolTipInAScrolledLogKeepsItsPlace() {
        QByteArray project = "[Projects]\r\nForm=F\r\n[F]\r\nDEBUG\r\nALIAS r\r\n";
        for (int line = 0; line < 200; ++line)
            project += "SET 'r'!=" + QByteArray::number(line) + "\r\n";
        Fixture fixture(project);
        MainWindow& window = *fixture.window;
        fixture.choose("Form");
        window.eCheck[4]->setChecked(true);
        window.eCheck[1]->setChecked(true);  // Alias/Set
        auto* view = Control<QPlainTextEdit>(window, "eText(0)");
        QTRY_VERIFY(view->isVisible());
        QScrollBar* bar = view->verticalScrollBar();
        QVERIFY(bar->maximum() > 100);
        bar->setValue(bar->maximum() / 2);
        const int scrolled = bar->value();
        const QPoint at(20, view->viewport()->height() / 2);
        const int line = view->cursorForPosition(at).block().blockNumber();
        const QString text = view->document()->findBlockByNumber(line).text();
        // "Set 'r' (var 0) to 57": the SET of 57 stands on line 57 + 6 of the file.
        const QRegularExpressionMatch set = QRegularExpression(" to (\\d+)").match(text);
        QVERIFY2(set.hasMatch(), qPrintable(text));
        const int fileLine = set.captured(1).toInt() + 6;
        QHelpEvent help(QEvent::ToolTip, at, view->viewport()->mapToGlobal(at));
        QApplication::sendEvent(view->viewport(), &help);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), QString("Line %1 of the project file").arg(fileLine));
        QCOMPARE(bar->value(), scrolled);
        QTest::qWait(50);
        QCOMPARE(bar->value(), scrolled);

        // A save of the file, and a category switched, keep the place read.
        QSignalSpy reloads(&window, &MainWindow::ProjectFileReloaded);
        fixture.Write(project + "/* saved again\r\n");
        QTRY_COMPARE(reloads.count(), 1);
        QCOMPARE(bar->value(), scrolled);
        window.eCheck[2]->setChecked(true);  // Display
        QCOMPARE(bar->value(), scrolled);
    }

    void debugModeSwapsCanvasAndLog() {
        Fixture fixture;
        MainWindow& window = *fixture.window;
        // A script without drawings: the box widens the window to show the log, and narrows it.
        fixture.choose("Script log: every category (tick Debug mode)");
        QVERIFY(Control<QCheckBox>(window, "eCheck(4)")->isVisible());
        // The box sits at the right end of the status panel, caption and all, narrow or wide.
        const auto boxAtTheRight = [&] {
            const QRect box = Control<QCheckBox>(window, "eCheck(4)")->geometry();
            return box.right() < Control(window, "ePic(3)")->width() &&
                   box.right() > Control(window, "ePic(3)")->width() - 20 &&
                   box.width() >= Control<QCheckBox>(window, "eCheck(4)")->sizeHint().width();
        };
        QVERIFY(boxAtTheRight());
        Control<QCheckBox>(window, "eCheck(4)")->click();
        QCOMPARE(window.size(), kWide);
        QVERIFY(boxAtTheRight());
        QVERIFY(Control(window, "ePic(4)")->isVisible() &&
                !Control(window, "ePic(2)")->isVisible());
        QVERIFY(Control<QPlainTextEdit>(window, "eText(0)")
                    ->toPlainText()
                    .startsWith("Loading script \"LOGDEMO\"\n"));
        QVERIFY(
            !Control<QPlainTextEdit>(window, "eText(0)")->toPlainText().contains("Set 'count'"));
        Control<QCheckBox>(window, "eCheck(1)")->click();  // Alias/Set
        QVERIFY(Control<QPlainTextEdit>(window, "eText(0)")
                    ->toPlainText()
                    .contains("  Set 'total' (var 2) to 11 (preValue: 10)"));
        Control<QCheckBox>(window, "eCheck(3)")->click();  // Errors off: still counted
        QVERIFY(!Control<QPlainTextEdit>(window, "eText(0)")->toPlainText().contains("Oops"));
        QCOMPARE(Control<QLabel>(window, "eLabel(3)")->text(), kVersion + "\n4 Error(s)");
        Control<QCheckBox>(window, "eCheck(4)")->click();
        QCOMPARE(window.size(), kNarrow);
        QVERIFY(!Control(window, "ePic(4)")->isVisible());

        // A drawing is always wide: log and canvas take turns.
        fixture.choose("Circles: the first example");
        QVERIFY(!window.Scripts().DebugMode());
        Control<QCheckBox>(window, "eCheck(4)")->click();
        QCOMPARE(window.size(), kWide);
        QVERIFY(Control(window, "ePic(4)")->isVisible() &&
                !Control(window, "ePic(2)")->isVisible());
        Control<QCheckBox>(window, "eCheck(4)")->click();
        QVERIFY(!Control(window, "ePic(4)")->isVisible() &&
                Control(window, "ePic(2)")->isVisible());

        // The box is hidden by a script without DEBUG; the mode it set stays, but shows only
        // with the box: the drawing is seen, and a form or the info screen stays narrow.
        Control<QCheckBox>(window, "eCheck(4)")->click();
        fixture.choose("Drawing: a house");
        QVERIFY(!Control<QCheckBox>(window, "eCheck(4)")->isVisible());
        QVERIFY(window.Scripts().DebugMode());
        QVERIFY(!Control(window, "ePic(4)")->isVisible() &&
                Control(window, "ePic(2)")->isVisible());
        QCOMPARE(window.size(), kWide);
        for (const QString caption : {"Loan: monthly payment", "Info"}) {
            fixture.choose(caption);
            QVERIFY2(!Control<QCheckBox>(window, "eCheck(4)")->isVisible(), qPrintable(caption));
            QVERIFY(!Control(window, "ePic(4)")->isVisible() &&
                    !Control(window, "ePic(2)")->isVisible());
            QCOMPARE(window.size(), kNarrow);
        }
        // A script whose DEBUG line shows the box, ticked, brings the log back.
        fixture.choose("Circle: radius, circumference and area");
        QVERIFY(Control<QCheckBox>(window, "eCheck(4)")->isVisible() &&
                Control<QCheckBox>(window, "eCheck(4)")->isChecked());
        QVERIFY(Control(window, "ePic(4)")->isVisible());
        QCOMPARE(window.size(), kWide);
        fixture.choose("Graph mode");
        QVERIFY(!Control(window, "ePic(4)")->isVisible() &&
                Control(window, "ePic(2)")->isVisible());
    }

    void editingABoundLineRerunsTheScript() {
        Fixture fixture;
        MainWindow& window = *fixture.window;
        fixture.choose("Circle: radius, circumference and area");
        fixture.answers << " 2 ";
        fixture.doubleClick(0);
        QCOMPARE(fixture.asked.size(), 1);
        QCOMPARE(fixture.asked[0], QStringList({"Enter value", "Enter new value", "10"}));
        QCOMPARE(fixture.lines().value(0), QString(" Radius         : 2"));
        QCOMPARE(fixture.lines().value(3), QString("(Area           : 12.566370614)"));

        // Enter edits too; the dialog offers the entered value; cancelling changes nothing.
        fixture.select(0);
        QTest::keyClick(window.abList, Qt::Key_Return);
        QCOMPARE(fixture.asked.size(), 2);
        QCOMPARE(fixture.asked[1].value(2), QString("2"));
        QCOMPARE(fixture.lines().value(0), QString(" Radius         : 2"));

        // The menu: "&Edit" is its bold default, "&Clear" forgets the value.
        const auto* menu = window.findChild<QMenu*>("mVCalcMenu");
        QVERIFY(menu);
        QCOMPARE(menu->defaultAction(), window.findChild<QAction*>("mVCalc"));
        QCOMPARE(menu->defaultAction()->text(), QString("&Edit"));
        auto* clear = window.findChild<QAction*>("mVClear");
        QCOMPARE(clear->text(), QString("&Clear"));
        fixture.select(0);
        clear->trigger();
        QCOMPARE(fixture.lines().value(0), QString("(Radius         : 10)"));

        // Delete clears as well.
        fixture.answers << "3";
        fixture.doubleClick(0);
        QCOMPARE(fixture.lines().value(0), QString(" Radius         : 3"));
        fixture.select(0);
        QTest::keyClick(window.abList, Qt::Key_Delete);
        QCOMPARE(fixture.lines().value(0), QString("(Radius         : 10)"));

        // A line of plain text opens no dialog.
        fixture.doubleClick(5);
        QCOMPARE(fixture.asked.size(), 3);
    }

    void infoShowsItsFifteenLines() {
        Fixture fixture;
        MainWindow& window = *fixture.window;
        fixture.choose("Info");
        QCOMPARE(window.ModeKind(), abacor::ModeKind::Script);
        const QStringList lines = fixture.lines();
        QCOMPARE(lines.size(), 15);
        QCOMPARE(lines[0], QString("GUI Version 3.00 [beta 4]"));
        QCOMPARE(lines[3], kVersion);
        QCOMPARE(lines[11], QString("Special thanks to:"));
        for (const int empty : {2, 5, 6, 9, 10}) QVERIFY(lines[empty].isEmpty());
        QCOMPARE(Control<QLabel>(window, "eLabel(3)")->text(),
                 kVersion + "\n(C) 1998-2005 Abacor authors");
        QVERIFY(!Control<QCheckBox>(window, "eCheck(4)")->isVisible());
        QCOMPARE(window.size(), kNarrow);
        // The info lines are bound to nothing.
        fixture.doubleClick(0);
        QVERIFY(fixture.asked.isEmpty());
    }

    void entriesThatDoNothing() {
        Fixture fixture(
            "[Projects]\r\nGone=MISSING\r\nEmpty\r\n-\r\nOK=OK\r\n[OK]\r\nDISPLAY ,,x\r\n");
        MainWindow& window = *fixture.window;
        fixture.choose("OK");
        QCOMPARE(fixture.lines(), QStringList({"x"}));
        for (const QString caption : {"Gone", "Empty"}) {
            fixture.choose(caption);
            QCOMPARE(window.ModeKind(), abacor::ModeKind::Script);
            QCOMPARE(fixture.lines(), QStringList({"x"}));
        }
        window.eModeSelect->setCurrentIndex(6);  // the separator entry
        QCOMPARE(fixture.lines(), QStringList({"x"}));
        fixture.choose("Simple calculator");
        QCOMPARE(window.ModeKind(), abacor::ModeKind::SimpleCalculator);
        QVERIFY(Control(window, "ePic(1)")->isVisible() &&
                !Control(window, "ePic(3)")->isVisible());
    }
};

QTEST_MAIN(ScriptWindowTest)
#include "script_window_test.moc"
