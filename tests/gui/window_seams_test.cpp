// Where frmMain meets the keyboard, the mouse and assistive technology: choosing an entry again,
// stepping through the closed mode list, entries that do nothing, the zoom caption, the right
// button on the lists, the dialogs' width and what a screen reader is told.
#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "abacor/mainwindow/main_window.h"
#include "abacor/widgets/prompt.h"
#include "abacor/widgets/saved_values_list.h"
#include "window_fixture.h"

using abacor::test::Control;

using abacor::MainWindow;

namespace {

const QByteArray kProjects =
    "[Projects]\r\nGone=MISSING\r\nEmpty\r\n-\r\nForm=FORM\r\n[FORM]\r\n"
    "ALIAS r, a\r\nSET 'a'!=3*'r'^2\r\nDISPLAY 0,'r',Radius,!$\r\nDISPLAY 1,'a',Area,!$\r\n"
    "DISPLAY 2,-\r\nDISPLAY 3,,first\r\n";
// The mode list for kProjects: the calculators, separator, Gone 4, Empty 5, "-" 6, Form 7, the
// closing separator 8 and Info 9.
constexpr int kForm = 7;
constexpr int kInfo = 9;

// The window tests' fixture over the project file above, with the right button's "&Clear".
struct Fixture : abacor::test::WindowFixture {
    explicit Fixture(const QByteArray& projectFile = kProjects) : WindowFixture(projectFile) {}

    // The right button on `row`, then the menu's "&Clear".
    void clearByRightClick(int row) {
        QTest::mouseClick(list()->viewport(), Qt::RightButton, {}, rowCentre(row));
        QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QAction* clear = nullptr;
        for (QAction* action : menu->actions())
            if (action->text() == "&Clear") clear = action;
        QVERIFY(clear);
        menu->hide();
        clear->trigger();
    }
};

QString AccessibleName(QObject* object) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

// What assistive technology reads for row `row` of an item view.
QString AccessibleRowName(QAbstractItemView* view, int row) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(view);
    if (!accessible || !accessible->tableInterface()) return {};
    QAccessibleInterface* cell = accessible->tableInterface()->cellAt(row, 0);
    return cell ? cell->text(QAccessible::Name) : QString();
}

}  // namespace

class WindowSeamsTest : public QObject {
    Q_OBJECT

private slots:
    // A script edited in a text editor takes effect when its entry is chosen again, the entry
    // shown included; the choice clears the values entered, as every choice does.
    void choosingTheShownProjectReadsItAgain() {
        Fixture fixture;
        MainWindow& window = *fixture.window;
        fixture.chooseInOpenList(kForm);
        QCOMPARE(window.ModeKind(), abacor::ModeKind::Script);
        QCOMPARE(fixture.line(3), QString("first"));
        fixture.answers << "2";
        fixture.select(0);
        QTest::keyClick(fixture.list(), Qt::Key_Return);
        QCOMPARE(fixture.line(1), QString("(Area           : 12)"));

        QByteArray edited = kProjects;
        edited.replace("first", "second");
        fixture.Write(edited);
        fixture.chooseInOpenList(kForm);
        QCOMPARE(fixture.line(3), QString("second"));
        QCOMPARE(window.Scripts().Snapshot().setValues[0], std::string());
        QCOMPARE(fixture.line(0), "(Radius         : " + QString(3, u'?') + ")");

        // By the mouse as well.
        edited.replace("second", "third");
        fixture.Write(edited);
        fixture.modes()->showPopup();
        QAbstractItemView* view = fixture.modes()->view();
        QTRY_VERIFY(view->isVisible());
        const QRect entry = view->visualRect(view->model()->index(kForm, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, entry.center());
        QTRY_COMPARE(fixture.line(3), QString("third"));
        QCOMPARE(fixture.modes()->currentIndex(), kForm);
    }

    // A value entered with a decimal comma is read as in the calculator: every comma is a point.
    void enteredValueWithADecimalComma() {
        Fixture fixture;
        fixture.modes()->setCurrentIndex(kForm);
        fixture.answers << "2,5"
                        << "3,5*2";
        fixture.select(0);
        QTest::keyClick(fixture.list(), Qt::Key_Return);
        QCOMPARE(fixture.line(0), QString(" Radius         : 2.5"));
        QCOMPARE(fixture.line(1), QString("(Area           : 18.75)"));
        QTest::keyClick(fixture.list(), Qt::Key_Return);
        QCOMPARE(fixture.line(0), QString(" Radius         : 3.5*2"));
        QCOMPARE(fixture.line(1), QString("(Area           : 147)"));
    }

    // A calculator or graph mode chosen again shows its mode again: graph mode lists its
    // functions in the listing form and replots.
    void choosingTheShownModeShowsItAgain() {
        Fixture fixture;
        MainWindow& window = *fixture.window;
        fixture.chooseInOpenList(2);
        fixture.answers << "x^2";
        fixture.select(5);
        QTest::keyClick(fixture.list(), Qt::Key_Return);
        QCOMPARE(fixture.line(5), QString(" 5. f(x): x^2"));
        fixture.chooseInOpenList(2);
        QCOMPARE(window.ModeKind(), abacor::ModeKind::GraphMode);
        QCOMPARE(fixture.line(5), QString("5. f(x): x^2"));
        QVERIFY(Control(window, "ePic(2)")->isVisible());
    }

    // Up, Down, Home, End, PageUp and PageDown in the closed list switch at each step, pass over
    // the separators and the entries that do nothing, and leave the focus in the list.
    void stepsThroughTheClosedModeList_data() {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QList<int>>("entries");
        QTest::addColumn<QList<int>>("kinds");
        const int down = Qt::Key_Down;
        const int up = Qt::Key_Up;
        QTest::newRow("down through every mode")
            << QList<int>{down, down, down, down, down} << QList<int>{1, 2, kForm, kInfo, kInfo}
            << QList<int>{1, 2, 3, 3, 3};
        QTest::newRow("up from the end")
            << QList<int>{Qt::Key_End, up, up, up, up, up} << QList<int>{kInfo, kForm, 2, 1, 0, 0}
            << QList<int>{3, 3, 2, 1, 0, 0};
        QTest::newRow("pages and home")
            << QList<int>{Qt::Key_PageDown,
                          Qt::Key_PageDown,
                          Qt::Key_PageDown,
                          Qt::Key_PageUp,
                          Qt::Key_Home}
            << QList<int>{1, 2, kForm, 2, 0} << QList<int>{1, 2, 3, 2, 0};
    }
    void stepsThroughTheClosedModeList() {
        QFETCH(QList<int>, keys);
        QFETCH(QList<int>, entries);
        QFETCH(QList<int>, kinds);
        Fixture fixture;
        MainWindow& window = *fixture.window;
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        fixture.modes()->setFocus();
        for (qsizetype step = 0; step < keys.size(); ++step) {
            QTest::keyClick(fixture.modes(), Qt::Key(keys[step]));
            const QString where = QString("step %1").arg(step);
            QVERIFY2(fixture.modes()->currentIndex() == entries[step], qPrintable(where));
            QVERIFY2(static_cast<int>(window.ModeKind()) == kinds[step], qPrintable(where));
            QVERIFY2(fixture.modes()->hasFocus(), qPrintable(where));
        }
    }

    // A separator, an entry without a section and one whose section is missing change nothing,
    // not even the entry the list shows.
    void entriesThatDoNothingKeepTheShownEntry_data() {
        QTest::addColumn<int>("entry");
        QTest::addColumn<bool>("opened");
        for (const int entry : {3, 4, 5, 6, 8}) {
            QTest::addRow("entry %d set", entry) << entry << false;
            QTest::addRow("entry %d chosen in the opened list", entry) << entry << true;
        }
    }
    void entriesThatDoNothingKeepTheShownEntry() {
        QFETCH(int, entry);
        QFETCH(bool, opened);
        Fixture fixture;
        MainWindow& window = *fixture.window;
        fixture.chooseInOpenList(kForm);
        if (opened)
            fixture.chooseInOpenList(entry);
        else
            fixture.modes()->setCurrentIndex(entry);
        QCOMPARE(window.ModeKind(), abacor::ModeKind::Script);
        QCOMPARE(fixture.modes()->currentIndex(), kForm);
        QCOMPARE(fixture.modes()->currentText(), QString("Form"));
        QCOMPARE(fixture.line(3), QString("first"));
        // And the next choice works as ever.
        fixture.modes()->setCurrentIndex(1);
        QCOMPARE(window.ModeKind(), abacor::ModeKind::AdvancedCalculator);
    }

    // The zoom caption: white over the plotted lines, in the number text form, and never cut.
    void zoomCaptionIsWhiteAndWhole_data() {
        QTest::addColumn<QString>("zoom");
        QTest::addColumn<QString>("caption");
        QTest::newRow("start") << "1"
                               << "1 x";
        QTest::newRow("exponent") << "1E20"
                                  << "1E+20 x";
        QTest::newRow("long") << "1E10"
                              << "10000000000 x";
        QTest::newRow("longest") << "-1/3*1E-10"
                                 << "-3.333333E-11 x";
    }
    void zoomCaptionIsWhiteAndWhole() {
        QFETCH(QString, zoom);
        QFETCH(QString, caption);
        Fixture fixture;
        MainWindow& window = *fixture.window;
        window.eModeSelect->setCurrentIndex(2);
        QLabel* label = Control<QLabel>(window, "eLabel(2)");
        const QRect designed(208, 32, 81, 17);  // 3120, 480, 1215 x 255 twips
        Control<QComboBox>(window, "eZoom")->lineEdit()->setText(zoom);
        QTest::keyClick(Control<QComboBox>(window, "eZoom")->lineEdit(), Qt::Key_Return);
        QCOMPARE(label->text(), caption);
        QCOMPARE(label->geometry().right(), designed.right());
        QCOMPARE(label->geometry().top(), designed.top());
        QVERIFY(label->width() >= designed.width());
        QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(caption));

        // As painted: white, with the text's first ink inside the label, not cut at its edge.
        const QImage shown = label->grab().toImage();
        int firstInk = -1;
        for (int x = 0; x < shown.width() && firstInk < 0; ++x)
            for (int y = 0; y < shown.height(); ++y)
                if (shown.pixelColor(x, y).lightness() < 128) {
                    firstInk = x;
                    break;
                }
        QVERIFY(firstInk > 0);
        QCOMPARE(shown.pixelColor(0, 0), QColor(Qt::white));
    }

    // The plotted line shows through no part of the caption: it passes under the label's row.
    void zoomCaptionHidesTheLinesBehindIt() {
        Fixture fixture;
        MainWindow& window = *fixture.window;
        window.eModeSelect->setCurrentIndex(2);
        QLabel* label = Control<QLabel>(window, "eLabel(2)");
        const int row = label->y() + label->height() / 2;
        // At 10 pixels a unit, y = (152 - row) / 10 is a line across the canvas at `row`.
        fixture.answers << QString::number((152 - row) / 10.0);
        fixture.select(0);
        QTest::keyClick(fixture.list(), Qt::Key_Return);
        const QImage canvas = Control(window, "ePic(2)")->grab().toImage();
        QCOMPARE(canvas.pixelColor(label->x() - 5, row), QColor(Qt::black));
        QCOMPARE(canvas.pixelColor(label->x() + 2, row), QColor(Qt::white));
    }

    // The right button selects the line under the pointer before its menu opens, so that the
    // menu's commands work on the line clicked: saved values, graph functions, display lines.
    void rightClickSelectsItsLine_data() {
        QTest::addColumn<int>("mode");
        QTest::newRow("saved values") << 1;
        QTest::newRow("graph functions") << 2;
        QTest::newRow("display lines") << kForm;
    }
    void rightClickSelectsItsLine() {
        QFETCH(int, mode);
        Fixture fixture;
        MainWindow& window = *fixture.window;
        fixture.modes()->setCurrentIndex(mode);
        // Values on lines 0 and 1, or on line 0 alone in the form, where line 1 is computed.
        const int other = mode == kForm ? 1 : 0;
        const int clicked = mode == kForm ? 0 : 5;
        for (const int row : {other, clicked}) {
            if (mode == kForm && row == other) continue;
            fixture.answers << "7";
            fixture.select(row);
            QTest::keyClick(fixture.list(), Qt::Key_Return);
        }
        const QString otherBefore = fixture.line(other);
        const QString clickedBefore = fixture.line(clicked);
        fixture.select(other);
        fixture.clearByRightClick(clicked);
        QCOMPARE(fixture.list()->currentRow(), clicked);
        QVERIFY(fixture.line(clicked) != clickedBefore);
        if (mode == 1) QCOMPARE(fixture.line(clicked), QString(" 5:"));
        if (mode == 2) QCOMPARE(fixture.line(clicked), QString(" 5."));
        if (mode == kForm) {
            QCOMPARE(window.Scripts().Snapshot().setValues[0], std::string());
        } else {
            QCOMPARE(fixture.line(other), otherBefore);
        }
        // Below the last line nothing is selected, and the commands find no line.
        if (mode == 1) {
            window.SavedValues()->Menu()->hide();
            fixture.list()->scrollToBottom();
            const QPoint below(5, fixture.list()->viewport()->height() - 2);
            const QRect last = fixture.list()->visualItemRect(fixture.list()->item(31));
            if (!last.contains(below)) {
                QTest::mouseClick(fixture.list()->viewport(), Qt::RightButton, {}, below);
                QVERIFY(fixture.list()->selectedItems().isEmpty());
            }
        }
    }

    // Every dialog the window opens is wide enough for its title in a title bar and its prompt.
    void dialogsShowTheirWholeTitle_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("prompt");
        QTest::newRow("function") << "Enter function"
                                  << "Enter new function";
        QTest::newRow("value") << "Enter value"
                               << "Enter new value";
    }
    void dialogsShowTheirWholeTitle() {
        QFETCH(QString, title);
        QFETCH(QString, prompt);
        const std::unique_ptr<QInputDialog> dialog(
            abacor::MakePromptDialog(nullptr, title, prompt, QString()));
        QFont bold = dialog->font();
        bold.setBold(true);
        // The title with room for an icon and three buttons beside it.
        QVERIFY2(dialog->width() >= QFontMetrics(bold).horizontalAdvance(title) + 150,
                 qPrintable(QString::number(dialog->width())));
        // The prompt on one line.
        const auto* label = dialog->findChild<QLabel*>();
        QVERIFY(label);
        QCOMPARE(label->text(), prompt);
        QVERIFY(dialog->width() > QFontMetrics(label->font()).horizontalAdvance(prompt));
    }

    // Graph mode with a long zoom over a plotted line shows its whole caption, and a drawing
    // chosen while debug mode (ticked in a script with a DEBUG line) is on shows its picture.
    void longZoomAndDrawingAfterDebugMode() {
        Fixture fixture(abacor::test::ExampleProjectFile());
        MainWindow& window = *fixture.window;
        window.eModeSelect->setCurrentIndex(2);
        Control<QComboBox>(window, "eZoom")->lineEdit()->setText("1E10");
        QTest::keyClick(Control<QComboBox>(window, "eZoom")->lineEdit(), Qt::Key_Return);
        // At 1E11 pixels a unit, y = 1.12E-9 runs along canvas row 40, behind the caption.
        fixture.answers << "1.12E-9";
        fixture.select(0);
        QTest::keyClick(fixture.list(), Qt::Key_Return);
        QCOMPARE(Control<QLabel>(window, "eLabel(2)")->text(), QString("10000000000 x"));

        fixture.modes()->setCurrentIndex(fixture.modes()->findText("Circles: the first example"));
        Control<QCheckBox>(window, "eCheck(4)")->click();
        QVERIFY(Control(window, "ePic(4)")->isVisible());
        fixture.modes()->setCurrentIndex(fixture.modes()->findText("Drawing: a house"));
        QVERIFY(Control(window, "ePic(2)")->isVisible() &&
                !Control(window, "ePic(4)")->isVisible());
    }

    // What assistive technology is told: the window is a window; labels that report something
    // are read by their text; separators are read as "separator".
    void screenReadersReadTheTexts() {
        Fixture fixture(QByteArray("[Projects]\r\nLog=LOG\r\n----\r\n[LOG]\r\nDEBUG\r\n") +
                        "Oops\r\nDISPLAY 0,,first\r\nDISPLAY 1,-\r\n");
        MainWindow& window = *fixture.window;
        QAccessibleInterface* frame = QAccessible::queryAccessibleInterface(&window);
        QVERIFY(frame);
        QCOMPARE(frame->role(), QAccessible::Window);
        QCOMPARE(frame->text(QAccessible::Name), QString("Abacor Graphical User Interface"));

        QVERIFY(AccessibleName(window.abInfo).contains(window.abInfo->text().left(10)));
        QCOMPARE(AccessibleName(window.abInfo), window.abInfo->text());
        QCOMPARE(AccessibleName(Control<QLabel>(window, "abCopyright")),
                 Control<QLabel>(window, "abCopyright")->text());
        QVERIFY(AccessibleName(Control<QLabel>(window, "abCopyright"))
                    .startsWith("Abacor 4 [beta 02]"));

        fixture.modes()->setCurrentIndex(4);
        QVERIFY(AccessibleName(Control<QLabel>(window, "eLabel(3)")).endsWith("1 Error(s)"));
        QCOMPARE(AccessibleRowName(fixture.list(), 0), QString("first"));
        QCOMPARE(AccessibleRowName(fixture.list(), 1), QString("separator"));

        QAbstractItemView* modes = fixture.modes()->view();
        QCOMPARE(AccessibleRowName(modes, 2), QString("Graph mode"));
        QCOMPARE(AccessibleRowName(modes, 3), QString("separator"));
        QCOMPARE(AccessibleRowName(modes, 5), QString("separator"));
        QCOMPARE(fixture.modes()->itemText(3), QString(201, u'-'));

        fixture.modes()->setCurrentIndex(2);
        QCOMPARE(AccessibleName(Control<QLabel>(window, "eLabel(2)")), QString("1 x"));
    }
};

QTEST_MAIN(WindowSeamsTest)
#include "window_seams_test.moc"
