// The project file edited beside the running window: the mode list and a project shown follow
// the file as it is saved (in place or by a rename), once a burst of writes, not while the file
// is gone; and the canvas's picture copied with the copy key.
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

#include "abacor/widgets/saved_values_list.h"
#include "window_fixture.h"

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

}  // namespace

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
            QCOMPARE(window.Scripts().DisplaySetValues()[0], std::string("2"));
            QCOMPARE(fixture.line(1), QString("(Area           : 12)"));
            QCOMPARE(fixture.modes()->currentText(), QString("Form"));
            QCOMPARE(window.ModeKind(), ModeKind::Script);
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

        // A project whose entry is gone stays shown; the list names no entry for it.
        QVERIFY(fixture.choose("Second"));
        fixture.Write(Project("changed"));
        QTRY_COMPARE(fixture.line(2), QString("changed"));
        QCOMPARE(fixture.modes()->count(), 7);
        QCOMPARE(fixture.modes()->currentIndex(), -1);
        QCOMPARE(window.ModeKind(), ModeKind::Script);
        // Info keeps its place at the end.
        QVERIFY(fixture.choose("Info"));
        fixture.Write(Project("changed", "Third=FORM\r\n"));
        QTRY_COMPARE(fixture.modes()->count(), 8);
        QCOMPARE(fixture.modes()->currentText(), QString("Info"));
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
            QTest::mouseClick(window.ePic[2], Qt::LeftButton, {}, QPoint(10, 10));
            QVERIFY(window.ePic[2]->hasFocus());
            QTest::keyClick(window.ePic[2], Qt::Key_C, Qt::ControlModifier);
            const QImage copied = QGuiApplication::clipboard()->image();
            QCOMPARE(copied.size(), QSize(303, 303));
            QCOMPARE(copied.convertToFormat(QImage::Format_RGB32),
                     window.CanvasImage().convertToFormat(QImage::Format_RGB32));
        }
    }
};

QTEST_MAIN(LiveProjectTest)
#include "live_project_test.moc"
