// The project file edited beside the running window: the mode list and a project shown follow
// the file as it is saved (in place or by a rename), once a burst of writes, not while the file
// is gone; and the canvas's picture copied with the copy key.
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <cstdio>

#include "abacor/widgets/saved_values_list.h"
#include "window_fixture.h"

using abacor::test::Control;

using abacor::ModeKind;
using abacor::test::WindowFixture;

namespace {

QByteArray Project(const QByteArray& note, const QByteArray& extraEntry = {}) {
    return "[Projects]\r\nForm=FORM\r\n" + extraEntry +
           "[FORM]\r\nALIAS r, a\r\nSET 'a'!=3*'r'^2\r\nDISPLAY 0,'r',Radius,!$\r\n"
           "DISPLAY 1,'a',Area,!$\r\nDISPLAY 2,," +
           note + "\r\n";
}

// Waits the watcher's quiet time and then some, so that a change would have been reported.
void Settle() {
    QTest::qWait(800);
}

// The three ways editors save a file.
enum class Save { InPlace, ByRename, DeleteAndRecreate };

void SaveAs(const WindowFixture& fixture, const QByteArray& content, Save how) {
    const QString path = fixture.folder.filePath("abacor3.abk");
    switch (how) {
    case Save::InPlace: {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        break;
    }
    case Save::ByRename: {
        const QString fresh = fixture.folder.filePath("abacor3.abk.new");
        QFile file(fresh);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        QVERIFY(std::rename(fresh.toLocal8Bit().constData(), path.toLocal8Bit().constData()) == 0);
        break;
    }
    case Save::DeleteAndRecreate: {
        QVERIFY(!QFileInfo::exists(path) || QFile::remove(path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        break;
    }
    }
}

void AddSaveRows() {
    QTest::addColumn<Save>("how");
    QTest::newRow("written in place") << Save::InPlace;
    QTest::newRow("renamed over") << Save::ByRename;
    QTest::newRow("deleted and recreated") << Save::DeleteAndRecreate;
}

// A form of two entered values, each with a default when nothing is entered for it.
QByteArray SpeedForm(bool distanceFirst) {
    const QByteArray distance = "DISPLAY ,'distIn',Distance,!$ m\r\n";
    const QByteArray time = "DISPLAY ,'timeIn',Time,!$ s\r\n";
    return "[Projects]\r\nSpeed=SPEED\r\n[SPEED]\r\n"
           "ALIAS distIn, timeIn, dist, time, speed\r\n"
           "SET 'dist'!=100\r\nSET 'dist'!='distIn'\r\nSET 'distIn'!='dist'\r\n"
           "SET 'time'!=9.58\r\nSET 'time'!='timeIn'\r\nSET 'timeIn'!='time'\r\n"
           "SET 'speed'!='dist'/'time'\r\n" +
           (distanceFirst ? distance + time : time + distance) +
           "DISPLAY ,'speed',Speed,!$ m/s\r\n";
}

// The status caption in full: the label shows each line as far as it fits, and the whole text
// in its tool tip when one does not.
QString StatusText(const abacor::MainWindow& window) {
    const auto* label = Control<QLabel>(window, "eLabel(3)");
    for (const QString& line : label->text().split('\n'))
        if (label->fontMetrics().horizontalAdvance(line) > label->contentsRect().width())
            return "does not fit: " + line;
    return label->toolTip().isEmpty() ? label->text() : label->toolTip();
}

}  // namespace

Q_DECLARE_METATYPE(Save)

namespace {}  // namespace

class LiveProjectTest : public QObject {
    Q_OBJECT

private slots:
    // Rewritten in place, or replaced by a new file renamed over it as many editors save: the
    // project shown runs its new section with the values entered, the mode list keeps it chosen.
    void aProjectShownFollowsItsFile_data() {
        QTest::addColumn<bool>("byRename");
        QTest::newRow("rewritten in place") << false;
        QTest::newRow("replaced by a rename") << true;
    }
    void aProjectShownFollowsItsFile() {
        QFETCH(bool, byRename);
        WindowFixture fixture(Project("first"));
        abacor::MainWindow& window = *fixture.window;
        QSignalSpy reloads(&window, &abacor::MainWindow::ProjectFileReloaded);
        QVERIFY(fixture.choose("Form"));
        fixture.enter(0, "2");
        QCOMPARE(fixture.line(1), QString("(Area           : 12)"));
        // Placed by the user once the window is on the screen.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.move(window.pos() + QPoint(37, 23));
        QTest::qWait(50);
        const QPoint placed = window.pos();

        for (const QByteArray note : {"second", "third"}) {
            if (byRename) {
                const QString fresh = fixture.folder.filePath("abacor3.abk.new");
                QFile file(fresh);
                QVERIFY(file.open(QIODevice::WriteOnly));
                file.write(Project(note));
                file.close();
                QVERIFY(QDir(fixture.folder.path()).rename("abacor3.abk.new", "abacor3.abk") ||
                        (QFile::remove(fixture.folder.filePath("abacor3.abk")) &&
                         QFile::rename(fresh, fixture.folder.filePath("abacor3.abk"))));
            } else {
                fixture.Write(Project(note));
            }
            QTRY_COMPARE(fixture.line(2), QString(note));
            // The value entered stays: a reload is not a new choice.
            QCOMPARE(window.Scripts().Snapshot().setValues[0], std::string("2"));
            QCOMPARE(fixture.line(1), QString("(Area           : 12)"));
            QCOMPARE(fixture.modes()->currentText(), QString("Form"));
            QCOMPARE(window.ModeKind(), ModeKind::Script);
            // The window stays where the user put it.
            QCOMPARE(window.pos(), placed);
        }
        QTRY_VERIFY(reloads.count() >= 2);
    }

    // Several writes in quick succession give one reload.
    void aBurstOfWritesGivesOneReload() {
        WindowFixture fixture(Project("first"));
        QSignalSpy reloads(fixture.window.get(), &abacor::MainWindow::ProjectFileReloaded);
        QVERIFY(fixture.choose("Form"));
        for (int write = 0; write < 10; ++write)
            fixture.Write(Project("burst " + QByteArray::number(write)));
        QTRY_COMPARE(fixture.line(2), QString("burst 9"));
        Settle();
        QCOMPARE(reloads.count(), 1);
    }

    // Other files of the folder come and go, and are written, without a reload: the program's
    // folder is watched only for the project file's sake.
    void otherFilesOfTheFolderReloadNothing() {
        WindowFixture fixture(Project("first"));
        QSignalSpy reloads(fixture.window.get(), &abacor::MainWindow::ProjectFileReloaded);
        QVERIFY(fixture.choose("Form"));
        QFile other(fixture.folder.filePath("notes.txt"));
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.write("a note");
        other.close();
        QVERIFY(QFile::rename(other.fileName(), fixture.folder.filePath("notes.old")));
        QVERIFY(QFile::remove(fixture.folder.filePath("notes.old")));
        Settle();
        QCOMPARE(reloads.count(), 0);
        // The project file written with the same text is a save all the same.
        fixture.Write(Project("first"));
        QTRY_COMPARE(reloads.count(), 1);
    }

    // A file that disappears leaves the window as it is until it comes back.
    void aRemovedFileChangesNothingUntilItComesBack() {
        WindowFixture fixture(Project("first"));
        QSignalSpy reloads(fixture.window.get(), &abacor::MainWindow::ProjectFileReloaded);
        QVERIFY(fixture.choose("Form"));
        QVERIFY(QFile::remove(fixture.folder.filePath("abacor3.abk")));
        Settle();
        QCOMPARE(reloads.count(), 0);
        QCOMPARE(fixture.line(2), QString("first"));
        QCOMPARE(fixture.modes()->count(), 7);
        fixture.Write(Project("back again"));
        QTRY_COMPARE(fixture.line(2), QString("back again"));
    }

    // The mode list is filled again; the calculators, graph mode, the saved values and the graph
    // functions are left alone.
    void theModeListFollowsTheFileAndTheCalculatorsStay() {
        WindowFixture fixture(Project("first"));
        abacor::MainWindow& window = *fixture.window;
        fixture.modes()->setCurrentIndex(2);
        fixture.enter(3, "x*x");
        fixture.modes()->setCurrentIndex(1);
        window.abInput->setText("6*7");
        fixture.select(4);
        window.SavedValues()->RunCommand(abacor::SavedValuesList::SaveResult);

        fixture.Write(Project("first", "Second=FORM\r\n"));
        QTRY_COMPARE(fixture.modes()->count(), 8);
        QCOMPARE(fixture.modes()->itemText(5), QString("Second"));
        QCOMPARE(fixture.modes()->itemText(7), QString("Info"));
        QCOMPARE(fixture.modes()->currentIndex(), 1);
        QCOMPARE(window.ModeKind(), ModeKind::AdvancedCalculator);
        QCOMPARE(window.abInput->text(), QString("6*7"));
        QCOMPARE(window.SavedValues()->Values()[4], std::string("42"));
        QCOMPARE(window.GraphFunctions()[3], std::string("x*x"));

        // Info keeps its place at the end.
        QVERIFY(fixture.choose("Info"));
        fixture.Write(Project("changed", "Third=FORM\r\n"));
        QTRY_COMPARE(fixture.modes()->count(), 8);
        QCOMPARE(fixture.modes()->currentText(), QString("Info"));
    }

    // A save that moves a bound line shows the file as it now is at once: the value entered for
    // line 0 goes to the variable that the new script binds to line 0.
    void aReloadBindsTheEnteredValuesAsTheNewScriptDoes_data() { AddSaveRows(); }
    void aReloadBindsTheEnteredValuesAsTheNewScriptDoes() {
        QFETCH(Save, how);
        WindowFixture fixture(SpeedForm(true));
        QVERIFY(fixture.choose("Speed"));
        fixture.enter(0, "1000");
        QCOMPARE(fixture.lines(),
                 QStringList({" Distance       : 1000 m",
                              "(Time           : 9.58 s)",
                              "(Speed          : 104.384133611691 m/s)"}));
        const QStringList swapped = {
            " Time           : 1000 s", "(Distance       : 100 m)", "(Speed          : .1 m/s)"};
        SaveAs(fixture, SpeedForm(false), how);
        QTRY_COMPARE(fixture.line(0), swapped[0]);
        QCOMPARE(fixture.lines(), swapped);
        // The same text saved again shows the same.
        QSignalSpy reloads(fixture.window.get(), &abacor::MainWindow::ProjectFileReloaded);
        SaveAs(fixture, SpeedForm(false), how);
        QTRY_VERIFY(reloads.count() >= 1);
        QCOMPARE(fixture.lines(), swapped);
        QCOMPARE(fixture.window->Scripts().Snapshot().variables[1], std::string("1000"));
    }

    // The file loses the entry shown in many ways; the window says why, shows nothing of the
    // old script, the box keeps naming the entry, and once the file has it again it is shown
    // again with the values entered.
    void theEntryShownComesBackAfterTheFileLostIt_data() {
        QTest::addColumn<QByteArray>("broken");
        QTest::addColumn<bool>("folder");
        QTest::addColumn<QString>("reason");
        QTest::newRow("header misspelt") << Project("first").replace("[Projects]", "[Projets]")
                                         << false << "Project file has no [Projects] section";
        QTest::newRow("caption renamed") << Project("first").replace("Form=", "Farm=") << false
                                         << "Entry \"Form\" is not in the project file";
        QTest::newRow("file empty")
            << QByteArray() << false << "Project file has no [Projects] section";
        QTest::newRow("section renamed") << Project("first").replace("[FORM]", "[FORMS]") << false
                                         << "Section [FORM] is missing from the project file";
        QTest::newRow("a folder") << QByteArray() << true
                                  << "Project file cannot be read: Is a directory";
    }
    void theEntryShownComesBackAfterTheFileLostIt() {
        QFETCH(QByteArray, broken);
        QFETCH(bool, folder);
        QFETCH(QString, reason);
        WindowFixture fixture(Project("first"));
        abacor::MainWindow& window = *fixture.window;
        QVERIFY(fixture.choose("Form"));
        fixture.enter(0, "2");
        QCOMPARE(fixture.line(1), QString("(Area           : 12)"));

        const QString path = fixture.folder.filePath("abacor3.abk");
        if (folder) {
            QVERIFY(QFile::remove(path));
            QVERIFY(QDir(fixture.folder.path()).mkdir("abacor3.abk"));
        } else {
            fixture.Write(broken);
        }
        QTRY_VERIFY(StatusText(window).endsWith(reason));
        QCOMPARE(fixture.list()->count(), 0);
        QVERIFY(window.Scripts().Snapshot().lines.empty());
        QCOMPARE(window.Scripts().Snapshot().errorCount, 1);
        QCOMPARE(window.Scripts().Log().Entries().back().text, "  " + reason.toStdString());
        QCOMPARE(fixture.modes()->currentText().isEmpty() ? fixture.modes()->placeholderText()
                                                          : fixture.modes()->currentText(),
                 QString("Form"));
        QCOMPARE(window.ModeKind(), ModeKind::Script);

        if (folder) QVERIFY(QDir(fixture.folder.path()).rmdir("abacor3.abk"));
        fixture.Write(Project("back"));
        QTRY_COMPARE(fixture.modes()->currentText(), QString("Form"));
        QTRY_COMPARE(fixture.lines(),
                     QStringList({" Radius         : 2", "(Area           : 12)", "back"}));
        QCOMPARE(window.Scripts().Snapshot().errorCount, 0);
        QVERIFY(StatusText(window).endsWith("0 Error(s)"));
    }

    // A reason longer than the status panel is cut short with an ellipsis, and the panel's tool
    // tip gives it whole.
    void aLongReasonFitsTheStatusPanel() {
        const QByteArray caption = "A caption for a form much longer than the panel is wide";
        WindowFixture fixture(Project("first").replace("Form=", caption + "="));
        abacor::MainWindow& window = *fixture.window;
        QVERIFY(fixture.choose(caption));
        fixture.Write(Project("first"));
        const QString reason = "Entry \"" + caption + "\" is not in the project file";
        QTRY_VERIFY(StatusText(window).endsWith(reason));
        const auto* label = Control<QLabel>(window, "eLabel(3)");
        QVERIFY(label->text().endsWith(QChar(0x2026)));
        QCOMPARE(label->toolTip().split('\n').last(), reason);
    }

    // A save while the value dialog is open: the value goes to its line if the line still takes
    // one; if not, the window says why it was not used.
    void aValueTypedDuringAReloadIsUsedOrReported_data() {
        QTest::addColumn<bool>("reloadedFirst");
        // The save reloads while the dialog is still open, or is answered before the watcher's
        // quiet time is over: the window reads the file as it is before it uses the value.
        QTest::newRow("reloaded while open") << true;
        QTest::newRow("answered at once") << false;
    }
    void aValueTypedDuringAReloadIsUsedOrReported() {
        QFETCH(bool, reloadedFirst);
        WindowFixture fixture(Project("first"));
        abacor::MainWindow& window = *fixture.window;
        QVERIFY(fixture.choose("Form"));
        const auto saveWhilePrompting = [&fixture, reloadedFirst](const QByteArray& content,
                                                                  const QString& note) {
            fixture.whilePrompting = [&fixture, reloadedFirst, content, note] {
                fixture.Write(content);
                if (reloadedFirst)
                    QVERIFY(QTest::qWaitFor([&fixture, note] { return fixture.line(2) == note; }));
            };
        };
        saveWhilePrompting(Project("second"), "second");
        fixture.enter(0, "2");
        QCOMPARE(fixture.line(2), QString("second"));
        QCOMPARE(fixture.line(0), QString(" Radius         : 2"));
        QCOMPARE(fixture.line(1), QString("(Area           : 12)"));

        // Now line 0 stops taking a value while the dialog is open.
        QByteArray unbound = Project("third");
        unbound.replace("DISPLAY 0,'r',Radius,!$", "DISPLAY 0,,Radius");
        saveWhilePrompting(unbound, "third");
        fixture.enter(0, "3");
        QCOMPARE(fixture.line(2), QString("third"));
        // The 3 is not used; the value entered before stays with the line, unseen, until a
        // script binds the line again.
        QCOMPARE(fixture.line(0), QString("Radius"));
        QCOMPARE(window.Scripts().Snapshot().setValues[0], std::string("2"));
        QVERIFY(!window.Scripts().IsBound(0));
        const QString notUsed = "Value for line 0 not used: the line takes no value now";
        QVERIFY(StatusText(window).endsWith(notUsed));
        QCOMPARE(window.Scripts().Log().Entries().back().text, "  " + notUsed.toStdString());
        fixture.Write(Project("fourth"));
        QTRY_COMPARE(fixture.line(0), QString(" Radius         : 2"));
        QVERIFY(StatusText(window).endsWith("0 Error(s)"));
    }

    // A save that leaves an entered value on a line the script no longer binds says so, and
    // shows the line as the script now has it.
    void aSaveThatUnbindsALineReportsItsValue() {
        WindowFixture fixture(Project("first"));
        abacor::MainWindow& window = *fixture.window;
        QVERIFY(fixture.choose("Form"));
        fixture.enter(0, "2");
        QByteArray unbound = Project("second");
        unbound.replace("DISPLAY 0,'r',Radius,!$", "DISPLAY 0,,Radius label only,!$ cm");
        fixture.Write(unbound);
        QTRY_COMPARE(fixture.line(2), QString("second"));
        QCOMPARE(fixture.line(0), QString("Radius label only"));
        QCOMPARE(fixture.line(1), QString("(Area           : ?\?\?)"));
        QVERIFY(
            StatusText(window).endsWith("Value for line 0 not used: the line takes no value now"));
    }

    // Entries that do nothing, chosen by mouse or keys in the opened list, leave the values
    // entered for the script shown as they are.
    void entriesThatDoNothingKeepTheEnteredValues() {
        WindowFixture fixture(Project("first", "Nothing\r\nDash=-\r\nGone=GONE\r\n----\r\n"));
        abacor::MainWindow& window = *fixture.window;
        QVERIFY(fixture.choose("Form"));
        fixture.enter(0, "2");
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        const int form = fixture.modes()->findText("Form");
        const int gone = fixture.modes()->findText("Gone");
        // The entries without a section, "-", a missing section, and the separators.
        for (const int index : {form + 1, form + 2, gone, gone + 1, 3, form + 1}) {
            QVERIFY(index != form && index >= 0);
            for (const bool byMouse : {true, false}) {
                const QByteArray way =
                    QByteArray::number(index) + (byMouse ? " by mouse" : " by keys");
                if (byMouse) {
                    fixture.modes()->showPopup();
                    QAbstractItemView* view = fixture.modes()->view();
                    QTRY_VERIFY(view->isVisible());
                    const QRect entry = view->visualRect(view->model()->index(index, 0));
                    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, entry.center());
                } else {
                    fixture.chooseInOpenList(index);
                }
                QTRY_COMPARE(fixture.modes()->currentIndex(), form);
                QVERIFY2(window.Scripts().Snapshot().setValues[0] == "2", way.constData());
                QCOMPARE(fixture.line(0), QString(" Radius         : 2"));
                QCOMPARE(fixture.line(1), QString("(Area           : 12)"));
            }
        }
        // Keys on the closed box step over them to the next entry that switches.
        fixture.modes()->setFocus();
        QTest::keyClick(fixture.modes(), Qt::Key_Up);
        QCOMPARE(window.ModeKind(), ModeKind::GraphMode);
    }

    // With the canvas focused, the copy key puts its picture on the clipboard.
    void theCopyKeyCopiesTheCanvas() {
        WindowFixture fixture(
            QByteArray("[Projects]\r\nDraw=D\r\n[D]\r\nCIRCLE 0,0,10,4\r\nPIXEL 1,1,16\r\n"));
        abacor::MainWindow& window = *fixture.window;
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        for (const QString mode : {"Draw", "Graph mode"}) {
            QVERIFY(fixture.choose(mode));
            QGuiApplication::clipboard()->clear();
            QTest::mouseClick(Control(window, "ePic(2)"), Qt::LeftButton, {}, QPoint(10, 10));
            QVERIFY(Control(window, "ePic(2)")->hasFocus());
            QTest::keyClick(Control(window, "ePic(2)"), Qt::Key_C, Qt::ControlModifier);
            const QImage copied = QGuiApplication::clipboard()->image();
            QCOMPARE(copied.size(), QSize(303, 303));
            QCOMPARE(copied.convertToFormat(QImage::Format_RGB32),
                     window.CanvasImage().convertToFormat(QImage::Format_RGB32));
        }
    }
};

QTEST_MAIN(LiveProjectTest)
#include "live_project_test.moc"
