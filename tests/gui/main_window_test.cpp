/*
 * Qt Test suite for the main window. Each slot builds a fresh window through the fixture, drives
 * the input line, the mode combo box and the saved-values list with simulated keys, mouse clicks
 * and menu actions, and then compares the texts, sizes and geometry the user would see. The
 * fixture records each input dialog it is shown in asked, as title, prompt and offered text. It
 * answers from the queued answers; when none is queued the dialog counts as cancelled. The last
 * three slots cover the mode list: how project-file lines become captions and sections, and what
 * choosing each index means.
 */
#include "abacor/mainwindow/main_window.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

#include "abacor/widgets/saved_values_list.h"
#include "window_fixture.h"

using abacor::test::Control;

using abacor::MainWindow;
using abacor::SavedValuesList;

namespace {

const QString kVersion = "Abacor 4 [beta 02]";
const QString kSeparator(201, u'-');

// The window tests' fixture, with the saved values' commands of the advanced calculator.
struct Fixture : abacor::test::WindowFixture {
    using WindowFixture::WindowFixture;

    // Collects the combo box texts in order, so a test can compare the whole mode list at once.
    QStringList captions() const {
        QStringList items;
        for (int index = 0; index < modes()->count(); ++index) items << modes()->itemText(index);
        return items;
    }

    void advanced() { modes()->setCurrentIndex(1); }

    // Triggering the QAction takes the same path as a menu click, so the list's current selection
    // decides which slot the command acts on.
    void run(SavedValuesList::Command command) {
        window->SavedValues()->Action(command)->trigger();
    }
};

// visualItemRect is in viewport coordinates, which is why the callers click on list->viewport()
// and not on the list itself.
QPoint RowCentre(QListWidget* list, int row) {
    return list->visualItemRect(list->item(row)).center();
}

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void opensAsTheSimpleCalculator() {
        Fixture fixture;
        MainWindow& window = *fixture.window;
        QCOMPARE(window.windowTitle(), QString("Abacor Graphical User Interface"));
        // Outer 4845 x 2520 twips less the frame of 90 x 360 twips.
        QCOMPARE(window.size(), QSize(317, 144));
        QCOMPARE(window.ModeKind(), abacor::ModeKind::SimpleCalculator);
        QCOMPARE(window.abOutput->text(), kVersion);
        QCOMPARE(window.abInfo->text(),
                 QString("&0123456789abcdef-.,E!%   P   +-*/#^()\n"
                         "log sqr int cnt abs frc fac rnd sgn sin cos tan atn vld"));
        QCOMPARE(Control<QLabel>(window, "abCopyright")->text(),
                 kVersion + "\n(C) 1998-2005 Abacor authors");
        QVERIFY(window.abOutput->isReadOnly());
        QVERIFY(window.abInput->isVisible() && window.abOutput->isVisible());
        QVERIFY(!window.abList->isVisible());
        QVERIFY(Control(window, "ePic(1)")->isVisible() &&
                !Control(window, "ePic(3)")->isVisible());
        QVERIFY(!Control(window, "ePic(2)")->isVisible() &&
                !Control(window, "ePic(4)")->isVisible() &&
                !Control<QComboBox>(window, "eZoom")->isVisible());
        QCOMPARE(window.abInput->geometry(), QRect(8, 32, 300, 19));
        QCOMPARE(window.abOutput->geometry(), QRect(8, 53, 300, 19));
        // The bottom bar keeps to the bottom edge.
        QCOMPARE(Control(window, "ePic(0)")->geometry(), QRect(0, 144 - 41, 317, 41));
        QCOMPARE(Control<QCheckBox>(window, "eCheck(0)")->text(), QString("&Generic"));
        QVERIFY(Control<QCheckBox>(window, "eCheck(0)")->isChecked() &&
                !Control<QCheckBox>(window, "eCheck(1)")->isChecked() &&
                !Control<QCheckBox>(window, "eCheck(2)")->isChecked() &&
                Control<QCheckBox>(window, "eCheck(3)")->isChecked());
        QCOMPARE(Control<QComboBox>(window, "eZoom")->currentText(), QString("1"));
        QCOMPARE(Control<QLabel>(window, "eLabel(0)")->text(), QString("Script log"));
        QCOMPARE(Control<QCheckBox>(window, "eCheck(4)")->text(), QString("&Debug mode"));
        // Without a project file: three calculators, separator, Info.
        QCOMPARE(
            fixture.captions(),
            QStringList(
                {"Simple calculator", "Advanced calculator", "Graph mode", kSeparator, "Info"}));
        QCOMPARE(window.Modes().ProjectCount(), 0);
        // The path is set to abacor3.abk inside the fixture's folder even though no project list
        // was read from it.
        QCOMPARE(window.ProjectFilePath(), fixture.folder.filePath("abacor3.abk").toStdString());
        // Focus arrives only after the window is shown, so the check polls the event loop instead
        // of asserting at once.
        QTRY_VERIFY(window.abInput->hasFocus());
    }

    void calculatesOnEveryChange() {
        Fixture fixture;
        MainWindow& window = *fixture.window;
        // Each character is its own key event, so the output is recalculated after every one; the
        // final term 1+1+6/4 gives 3.5.
        QTest::keyClicks(window.abInput, "1+1+2*3/4");
        QCOMPARE(window.abOutput->text(), QString("3.5"));
        // The simple calculator leaves relations alone.
        window.abInput->setText("1<2");
        QCOMPARE(window.abOutput->text(), QString("(1<2)"));
        window.abInput->clear();
        QCOMPARE(window.abOutput->text(), kVersion);
        // Input that holds only blanks counts as empty.
        window.abInput->setText("   ");
        QCOMPARE(window.abOutput->text(), kVersion);
    }

    void calculatesTheSelectionWithTheKeyboard() {
        Fixture fixture;
        MainWindow& window = *fixture.window;
        window.abInput->setText("2*(3+4)");
        QCOMPARE(window.abOutput->text(), QString("14"));
        // Caret before ")", then three characters selected leftwards: "3+4".
        window.abInput->setCursorPosition(6);
        for (int step = 0; step < 3; ++step)
            QTest::keyClick(window.abInput, Qt::Key_Left, Qt::ShiftModifier);
        QCOMPARE(window.abInput->selectedText(), QString("3+4"));
        QCOMPARE(window.abOutput->text(), QString("7"));
        // Moving the caret drops the selection; the key release recalculates the whole term.
        QTest::keyClick(window.abInput, Qt::Key_End);
        QCOMPARE(window.abOutput->text(), QString("14"));
    }

    void calculatesTheSelectionWithTheMouse() {
        Fixture fixture;
        MainWindow& window = *fixture.window;
        window.abInput->setText("2*(3+4)");
        window.abInput->setSelection(3, 3);
        QCOMPARE(window.abOutput->text(), QString("14"));  // selecting by program is no event
        // The release is what makes the window read the selection; the click position inside the
        // field does not matter.
        QTest::mouseRelease(window.abInput, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(window.abOutput->text(), QString("7"));
        window.abInput->setSelection(0, 3);  // "2*(" is only half a term
        QTest::mouseRelease(window.abInput, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(window.abOutput->text(), QString("(2*)"));
    }

    void advancedCalculatorShowsTheSavedValues() {
        Fixture fixture;
        MainWindow& window = *fixture.window;
        // The text is set before switching, so the mode change itself recalculates it: the
        // advanced calculator evaluates 1<2 to 1.
        window.abInput->setText("1<2");
        fixture.advanced();
        QCOMPARE(window.ModeKind(), abacor::ModeKind::AdvancedCalculator);
        QCOMPARE(window.size(), QSize(317, 376));
        QCOMPARE(window.abOutput->text(), QString("1"));
        QVERIFY(window.abList->isVisible());
        QCOMPARE(window.abList->geometry(), QRect(8, 112, 300, 213));
        // The list holds 32 slots, numbered 0 to 31. On entering the mode each line is written as
        // the number padded to two characters, a colon and a space.
        QCOMPARE(window.abList->count(), 32);
        QCOMPARE(fixture.line(0), QString("0 : "));
        QCOMPARE(fixture.line(9), QString("9 : "));
        QCOMPARE(fixture.line(31), QString("31: "));
        QCOMPARE(window.abInfo->text(),
                 QString("&0123456789abcdef-.,E!%   P   +-*/#^()\n"
                         "log sqr int cnt abs frc fac rnd sgn sin cos tan atn vld\n"
                         "< <= = => > <> and or xor eqv not"));
        // Back to the simple calculator: small again, relations off again.
        window.eModeSelect->setCurrentIndex(0);
        QCOMPARE(window.size(), QSize(317, 144));
        QCOMPARE(window.abOutput->text(), QString("(1<2)"));
        QVERIFY(!window.abList->isVisible());
    }

    void separatorChangesNothing() {
        Fixture fixture;
        MainWindow& window = *fixture.window;
        fixture.advanced();
        // Index 3 is the separator, so mode and size stay those of the advanced calculator.
        window.eModeSelect->setCurrentIndex(3);
        QCOMPARE(window.ModeKind(), abacor::ModeKind::AdvancedCalculator);
        QCOMPARE(window.size(), QSize(317, 376));
    }

    void menuCommandsOnASelectedSlot() {
        Fixture fixture;
        MainWindow& window = *fixture.window;
        fixture.advanced();
        window.abInput->setText("2*3");
        fixture.select(5);
        fixture.run(SavedValuesList::SaveTerm);
        // After a command, a changed line is written with its number right-aligned. SaveTerm
        // stores the term with its result, and SaveResult then replaces it with the result alone.
        QCOMPARE(fixture.line(5), QString(" 5: 2*3 = 6"));
        fixture.run(SavedValuesList::SaveResult);
        QCOMPARE(fixture.line(5), QString(" 5: 6"));

        // Terms read the slots, var(31) included.
        fixture.select(31);
        window.abInput->setText("40+2");
        fixture.run(SavedValuesList::SaveResult);
        window.abInput->setText("var(5)*var(31)");
        // Slot 5 holds 6 and slot 31 holds 42, so 6 * 42 = 252.
        QCOMPARE(window.abOutput->text(), QString("252"));

        fixture.select(5);
        window.abInput->setText("1+");
        fixture.run(SavedValuesList::AddToTerm);
        // AddToTerm appends a space and the slot's value to the input, and the new term "1+ 6" is
        // calculated at once as 7.
        QCOMPARE(window.abInput->text(), QString("1+ 6"));
        QCOMPARE(window.abOutput->text(), QString("7"));
        fixture.run(SavedValuesList::UseAsTerm);
        QCOMPARE(window.abInput->text(), QString("6"));

        fixture.select(12);
        fixture.answers << "  7  ";
        fixture.run(SavedValuesList::Edit);
        // The first edit of an empty slot offers empty text; the answer "  7  " is stored trimmed,
        // as 7.
        QCOMPARE(fixture.asked.last(), QStringList({"Enter value", "Enter new value", ""}));
        QCOMPARE(fixture.line(12), QString("12: 7"));
        fixture.answers << "   ";
        fixture.run(SavedValuesList::Edit);
        // The second edit offers the current value; a blank answer empties the slot.
        QCOMPARE(fixture.asked.last().last(), QString("7"));
        QCOMPARE(fixture.line(12), QString("12: "));
        fixture.answers << "1<2";  // no annotation: the relation stays unevaluated there
        fixture.run(SavedValuesList::Edit);
        QCOMPARE(fixture.line(12), QString("12: 1<2"));
        fixture.run(SavedValuesList::Edit);  // cancelled: the slot keeps its value
        QCOMPARE(fixture.line(12), QString("12: 1<2"));
        window.abInput->setText("var(12)");
        // The stored relation is evaluated only when a term reads it, giving 1.
        QCOMPARE(window.abOutput->text(), QString("1"));

        fixture.run(SavedValuesList::Clear);
        // A cleared line ends at the colon with no trailing space, unlike the empty line at 210,
        // and the output is recalculated at once.
        QCOMPARE(fixture.line(12), QString("12:"));
        QCOMPARE(window.abOutput->text(), QString("(var(12))"));

        fixture.run(SavedValuesList::ClearAll);
        QCOMPARE(window.abList->count(), 32);
        QCOMPARE(fixture.line(5), QString(" 5:"));
        // ClearAll also drops the selection, which is what the next test relies on.
        QCOMPARE(window.abList->selectedItems().size(), 0);
        window.abInput->setText("var(5)");
        QCOMPARE(window.abOutput->text(), QString("(var(5))"));

        // Entering the advanced calculator again writes every line in the listing form.
        fixture.select(3);
        window.abInput->setText("2*3");
        fixture.run(SavedValuesList::SaveTerm);
        window.eModeSelect->setCurrentIndex(0);
        fixture.advanced();
        QCOMPARE(fixture.line(3), QString("3 : 2*3 = 6"));
        QCOMPARE(fixture.line(5), QString("5 : "));
    }

    void menuCommandsWithoutASelection() {
        Fixture fixture;
        MainWindow& window = *fixture.window;
        fixture.advanced();
        window.abInput->setText("4*4");
        // The loop walks the enum from Edit to ClearAll, relying on its order. With no slot
        // selected, none of them changes the input, the output or the list, or asks anything.
        for (int command = SavedValuesList::Edit; command <= SavedValuesList::ClearAll; ++command) {
            fixture.run(static_cast<SavedValuesList::Command>(command));
            QCOMPARE(window.abInput->text(), QString("4*4"));
            QCOMPARE(window.abOutput->text(), QString("16"));
        }
        QVERIFY(fixture.asked.isEmpty());
        QCOMPARE(fixture.line(0), QString("0 : "));
    }

    void listGestures() {
        Fixture fixture;
        MainWindow& window = *fixture.window;
        fixture.advanced();
        QListWidget* list = window.abList;

        // Double click edits the clicked line.
        fixture.answers << "9";
        // The single click selects row 2 first, so the double click acts on that line.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, RowCentre(list, 2));
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, RowCentre(list, 2));
        QCOMPARE(fixture.line(2), QString(" 2: 9"));

        // Enter edits the selected line.
        fixture.answers << "3+4";
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Return);
        // An entered term is stored with its result, like SaveTerm.
        QCOMPARE(fixture.line(2), QString(" 2: 3+4 = 7"));

        // Delete clears the selected slot and recalculates at once.
        window.abInput->setText("var(2)");
        QCOMPARE(window.abOutput->text(), QString("7"));
        QTest::keyClick(list, Qt::Key_Delete);
        QCOMPARE(fixture.line(2), QString(" 2:"));
        QCOMPARE(window.abOutput->text(), QString("(var(2))"));

        // The right button selects the line it is pressed on and opens the menu, with Edit as
        // its default.
        QTest::mouseClick(list->viewport(), Qt::RightButton, {}, RowCentre(list, 7));
        QCOMPARE(list->currentRow(), 7);
        // The right click replaces any earlier selection with row 7 alone.
        QCOMPARE(list->selectedItems(), QList<QListWidgetItem*>({list->item(7)}));
        QMenu* menu = window.SavedValues()->Menu();
        // The popup opens through the event loop, hence the polling check.
        QTRY_VERIFY(menu->isVisible());
        QCOMPARE(menu->defaultAction()->text(), QString("&Edit"));
        QStringList captions;
        for (QAction* action : menu->actions()) captions << action->text();
        QCOMPARE(captions,
                 QStringList({"&Edit",
                              "Save &result here",
                              "Save &term here",
                              "&Add to term",
                              "&Use as term",
                              "&Clear",
                              "Clear a&ll"}));
        // Hiding the menu keeps the open popup from taking the later key events.
        menu->hide();

        // In the simple calculator the list is not the saved values'.
        window.eModeSelect->setCurrentIndex(0);
        QTest::keyClick(list, Qt::Key_Return);
        // The count stays at the two edits above, so Return on the list asks nothing in the simple
        // calculator.
        QCOMPARE(fixture.asked.size(), 2);
    }

    // Each row gives the file's bytes, the captions expected between the fixed separator and Info,
    // and the section stored for each of those entries.
    void modeListFromTheProjectFile_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QStringList>("sections");
        const QString sep = kSeparator;
        // "A=B=C" splits at its last '=' into caption "A=B" and section "C". Blanks are kept on
        // both sides, as in "Plot " and " PLOTSECTION". A read list ends in a separator whose
        // section is "".
        QTest::newRow("split at the last equals sign")
            << QByteArray("[Projects]\r\nPlot = PLOTSECTION\r\nA=B=C\r\n")
            << QStringList({"Plot ", "A=B", sep}) << QStringList({" PLOTSECTION", "C", ""});
        // The comment is removed before the split, so its '=' is ignored and "Name=Sec " stays a
        // caption without a section.
        QTest::newRow("equals sign in a comment")
            << QByteArray("[Projects]\nName=Sec /* a=b */\n") << QStringList({"Name=Sec ", sep})
            << QStringList({"", ""});
        // Dash lines, with or without a trailing comment, become separators. Blank lines and
        // comment-only lines add nothing, which leaves three separators plus the closing one.
        QTest::newRow("separators, comments, blank lines")
            << QByteArray("[Projects]\n----\n-\n/* only a comment\n\n   \n--- /* sep\n")
            << QStringList({sep, sep, sep, sep}) << QStringList({"", "", "", ""});
        // The header matches regardless of case and surrounding blanks. The next section header
        // ends the list, so the second [Projects] is never read.
        QTest::newRow("header in other case, another section ends the list")
            << QByteArray(
                   "junk\n  [PROJECTS]  \nOne=ONE\n[Other]\nTwo=TWO\n[Projects]\nThree=THREE\n")
            << QStringList({"One", sep}) << QStringList({"ONE", ""});
        // With no list read there are no project entries and nothing stored, although the fixed
        // separator before Info still appears.
        QTest::newRow("blanks inside the brackets are part of the name")
            << QByteArray("[ Projects ]\nOne=ONE\n") << QStringList() << QStringList();
    }

    void modeListFromTheProjectFile() {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, entries);
        QFETCH(QStringList, sections);
        Fixture fixture(file);
        const QStringList modes = fixture.captions();
        QCOMPARE(
            modes.mid(0, 4),
            QStringList({"Simple calculator", "Advanced calculator", "Graph mode", kSeparator}));
        // Skips the four fixed entries at the front and Info at the end.
        QCOMPARE(modes.mid(4, modes.size() - 5), entries);
        QCOMPARE(modes.last(), QString("Info"));
        QStringList stored;
        for (const std::string& section : fixture.window->Modes().ProjectSections())
            stored << QString::fromStdString(section);
        QCOMPARE(stored, sections);
        // ProjectCount counts every stored section, the closing separator included.
        QCOMPARE(fixture.window->Modes().ProjectCount(), static_cast<int>(sections.size()));
    }

    // What choosing each entry means, for a list with every kind of project entry. Entries
    // without a section (separators, "" and "-") mean nothing, as do indices outside the list.
    void modeListMeansEachEntry() {
        using abacor::ModeEntry;
        using Type = ModeEntry::Type;
        const std::string sep(201, '-');
        const abacor::ModeList modes(
            {{"Plot ", " PLOTSECTION"}, {"No section", ""}, {"Dash", "-"}, {sep, ""}});
        QCOMPARE(modes.ProjectCount(), 4);
        // Three calculators and the separator take indices 0 to 3, the four projects take 4 to 7,
        // and Info follows at 8, giving 9 captions.
        QCOMPARE(modes.InfoIndex(), 8);
        QCOMPARE(static_cast<int>(modes.Captions().size()), 9);
        const struct {
            int index;
            ModeEntry meaning;
        } kCases[] = {
            {-1, {}},
            {0, {Type::Calculator, abacor::ModeKind::SimpleCalculator, {}}},
            {1, {Type::Calculator, abacor::ModeKind::AdvancedCalculator, {}}},
            {2, {Type::Calculator, abacor::ModeKind::GraphMode, {}}},
            {3, {}},
            {4, {Type::Project, abacor::ModeKind::Script, " PLOTSECTION"}},
            {5, {}},
            {6, {}},
            {7, {}},
            {8, {Type::Info, abacor::ModeKind::Script, {}}},
            {9, {}},
        };
        for (const auto& row : kCases) {
            // Indices -1 and 9 lie outside the list; At returns a default ModeEntry for them, and
            // this compares equal to {}.
            const ModeEntry entry = modes.At(row.index);
            QVERIFY2(entry == row.meaning, qPrintable(QString("index %1").arg(row.index)));
        }
    }
};

// QTEST_MAIN creates the application object the widgets need and runs every private slot. The moc
// include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
