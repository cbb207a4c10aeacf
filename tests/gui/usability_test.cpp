// Everyday use of the five programs' windows beyond their calculations: terms of any
// length, pastes made one line, the Ctrl+R and Esc keys, focus that comes back to the input
// line, the mode list and the wheel, keyboard ways into the list menus, accessible names and
// announced results, windows centred by their frame, the Edit dialog's width and the wait cursor.
#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "abacor/editions/abakor.h"
#include "abacor/editions/beta_window.h"
#include "abacor/editions/frm_abacor_a.h"
#include "abacor/editions/frm_abacor_b.h"
#include "abacor/mainwindow/main_window.h"
#include "abacor/widgets/controls.h"
#include "abacor/widgets/prompt.h"
#include "abacor/widgets/saved_values_list.h"
#include "abacor/widgets/term_line.h"
#include "window_fixture.h"

using abacor::MainWindow;
using abacor::SavedValuesList;

namespace {

// One of the five programs' windows, opened in one of its modes. Prompts are answered from a
// queue and recorded.
struct Program {
    QTemporaryDir folder;
    std::unique_ptr<QWidget> window;
    QLineEdit* input = nullptr;
    QWidget* result = nullptr;  // a line or, in the first release, a label
    QListWidget* list = nullptr;
    QStringList answers;
    QList<QStringList> asked;

    QString Result() const {
        if (const auto* line = qobject_cast<const QLineEdit*>(result)) return line->text();
        return qobject_cast<const QLabel*>(result)->text();
    }
    MainWindow* Main() const { return qobject_cast<MainWindow*>(window.get()); }
    abacor::BetaWindow* Beta() const { return qobject_cast<abacor::BetaWindow*>(window.get()); }
};

// Names: "abacor3" (simple calculator), "abacor3 advanced", "abacor3 graph", "abacor3a",
// "abacor3a advanced", "abacor2b", "abacor2a", "abacor".
std::unique_ptr<Program> Open(const QString& name, const QByteArray& projectFile = {}) {
    auto program = std::make_unique<Program>();
    Program* const raw = program.get();
    const abacor::PromptFunction prompt =
        [raw](const QString& title, const QString& text, const QString& defaultText) {
            raw->asked.append({title, text, defaultText});
            return raw->answers.isEmpty() ? QString() : raw->answers.takeFirst();
        };
    if (name.startsWith("abacor3a")) {
        auto window = std::make_unique<abacor::BetaWindow>(prompt);
        if (name.endsWith("advanced")) window->eModeCheck->setChecked(true);
        program->input = window->abInput;
        program->result = window->abOutput;
        program->list = window->abList;
        program->window = std::move(window);
    } else if (name.startsWith("abacor3")) {
        if (!projectFile.isEmpty()) {
            QFile file(program->folder.filePath("abacor3.abk"));
            if (file.open(QIODevice::WriteOnly)) file.write(projectFile);
        }
        auto window = std::make_unique<MainWindow>(
            MainWindow::Options{program->folder.path(), "abacor3", prompt, {}, {}});
        if (name.endsWith("advanced")) window->eModeSelect->setCurrentIndex(1);
        if (name.endsWith("graph")) window->eModeSelect->setCurrentIndex(2);
        program->input = window->abInput;
        program->result = window->abOutput;
        program->list = window->abList;
        program->window = std::move(window);
    } else if (name == "abacor2b") {
        auto window = std::make_unique<abacor::FrmAbacorB>(prompt);
        program->input = window->abInput;
        program->result = window->abOutput;
        program->list = window->abList;
        program->window = std::move(window);
    } else if (name == "abacor2a") {
        auto window = std::make_unique<abacor::FrmAbacorA>();
        program->input = window->abInput;
        program->result = window->abOutput;
        program->window = std::move(window);
    } else {
        auto window = std::make_unique<abacor::Abakor>();
        program->input = window->A1;
        program->result = window->A2;
        program->window = std::move(window);
    }
    program->window->show();
    return program;
}

// The window active and the focus in it, as after a click on the window; the keys that work
// window-wide need it.
bool Activate(QWidget* window) {
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

const char* const kCalculators[] = {"abacor3",
                                    "abacor3 advanced",
                                    "abacor3a",
                                    "abacor3a advanced",
                                    "abacor2b",
                                    "abacor2a",
                                    "abacor"};

void AddCalculatorRows() {
    QTest::addColumn<QString>("program");
    for (const char* name : kCalculators) QTest::newRow(name) << QString(name);
}

QPoint RowCentre(QListWidget* list, int row) {
    return list->visualItemRect(list->item(row)).center();
}

}  // namespace

class UsabilityTest : public QObject {
    Q_OBJECT

private slots:
    void pastedTextBecomesOneLine_data() {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("term");
        QTest::newRow("line break at the end") << "1+2\n"
                                               << "1+2";
        QTest::newRow("Windows line break at the end") << "1+2\r\n"
                                                       << "1+2";
        QTest::newRow("old Mac line break at the end") << "1+2\r"
                                                       << "1+2";
        QTest::newRow("only one line break dropped") << "1+2\n\n"
                                                     << "1+2 ";
        QTest::newRow("inner line breaks, one blank each") << "2*\n(3\r\n+4)\r5"
                                                           << "2* (3 +4) 5";
        QTest::newRow("tabs") << "1\t+\t2"
                              << "1 + 2";
        QTest::newRow("blanks stay") << "  1 +  2  "
                                     << "  1 +  2  ";
        QTest::newRow("a line break alone") << "\n"
                                            << "";
    }
    void pastedTextBecomesOneLine() {
        QFETCH(QString, pasted);
        QFETCH(QString, term);
        QCOMPARE(abacor::PastedTerm(pasted), term);
    }

    // A paste is never cut, arrives as one line by every way in, and recalculates; text set by
    // the program is taken as it is, line breaks and length included.
    void pastesAnyLengthAsOneLine_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("term");
        QTest::addColumn<QString>("result");
        // 100,000 characters, far beyond the 32,767 a plain line edit keeps.
        const QString longTerm = QString("1+").repeated(49999) + "10";
        for (const char* name : kCalculators) {
            QTest::addRow("%s, 100,000 characters", name)
                << QString(name) << "keys" << longTerm << longTerm << QString::number(49999 + 10);
            QTest::addRow("%s, line breaks", name) << QString(name) << "keys"
                                                   << "6*\n7\r\n"
                                                   << "6* 7" << QString::number(6 * 7);
        }
        QTest::newRow("abacor3, context menu") << "abacor3"
                                               << "context menu"
                                               << "1\t+\n2\n"
                                               << "1 + 2" << QString::number(1 + 2);
        QTest::newRow("abacor, context menu") << "abacor"
                                              << "context menu"
                                              << "8\n/2\n"
                                              << "8 /2" << QString::number(8 / 2);
        QTest::newRow("abacor2b, drop") << "abacor2b"
                                        << "drop"
                                        << "40\n+2\n"
                                        << "40 +2" << QString::number(40 + 2);
    }
    void pastesAnyLengthAsOneLine() {
        QFETCH(QString, program);
        QFETCH(QString, way);
        QFETCH(QString, pasted);
        QFETCH(QString, term);
        QFETCH(QString, result);
        const auto opened = Open(program);
        QLineEdit* input = opened->input;
        QVERIFY(input->maxLength() >= (1 << 20));
        QVERIFY(Activate(opened->window.get()));
        input->setFocus();
        if (way == "keys") {
            QGuiApplication::clipboard()->setText(pasted);
            QTest::keyClick(input, Qt::Key_V, Qt::ControlModifier);
        } else if (way == "context menu") {
            QGuiApplication::clipboard()->setText(pasted);
            QContextMenuEvent event(
                QContextMenuEvent::Mouse, QPoint(5, 5), input->mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(input, &event);
            QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
            QWidget* menu = QApplication::activePopupWidget();
            QAction* paste = nullptr;
            for (QAction* action : menu->actions())
                if (action->text().startsWith(QLineEdit::tr("&Paste"))) paste = action;
            QVERIFY(paste);
            paste->trigger();
            menu->close();
        } else {
            QMimeData data;
            data.setText(pasted);
            QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, {});
            QApplication::sendEvent(input, &enter);
            QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, {});
            QApplication::sendEvent(input, &drop);
        }
        QCOMPARE(input->text().size(), term.size());
        QCOMPARE(input->text(), term);
        QCOMPARE(opened->Result(), result);
        input->setText(pasted);
        QCOMPARE(input->text(), pasted);
    }

    // Every program but the first release, whose result is not for copying.
    void ctrlRCopiesTheShownResult_data() {
        QTest::addColumn<QString>("program");
        for (const char* name : kCalculators)
            if (QString(name) != "abacor") QTest::newRow(name) << QString(name);
    }
    void ctrlRCopiesTheShownResult() {
        QFETCH(QString, program);
        const auto opened = Open(program);
        QVERIFY(Activate(opened->window.get()));
        opened->input->setFocus();
        QTest::keyClicks(opened->input, "2*(3+4)");
        QClipboard* clipboard = QGuiApplication::clipboard();
        clipboard->setText("nothing copied yet");
        QTest::keyClick(opened->input, Qt::Key_R, Qt::ControlModifier);
        QVERIFY(!opened->Result().isEmpty());
        QCOMPARE(clipboard->text(), opened->Result());
        if (clipboard->supportsSelection())
            QCOMPARE(clipboard->text(QClipboard::Selection), opened->Result());
        // Anywhere in the window, not only in the input line.
        if (opened->list && opened->list->isVisible()) {
            clipboard->setText("nothing copied yet");
            opened->list->setFocus();
            QTest::keyClick(opened->list, Qt::Key_R, Qt::ControlModifier);
            QCOMPARE(clipboard->text(), opened->Result());
        }
    }

    void escClearsTheInputLine_data() { AddCalculatorRows(); }
    void escClearsTheInputLine() {
        QFETCH(QString, program);
        const auto opened = Open(program);
        QVERIFY(Activate(opened->window.get()));
        // What the window shows for an empty term, whatever its edition answers.
        opened->input->setText("1");
        opened->input->clear();
        const QString emptyResult = opened->Result();
        opened->input->setFocus();
        QTest::keyClicks(opened->input, "1+2");
        QVERIFY(opened->Result() != emptyResult);
        QTest::keyClick(opened->input, Qt::Key_Escape);
        QCOMPARE(opened->input->text(), QString());
        QCOMPARE(opened->Result(), emptyResult);
        QVERIFY(opened->input->hasFocus());
    }

    // Graph mode has no result line: the keys leave the clipboard and the terms alone.
    void resultKeysOnlyInTheCalculators() {
        const auto opened = Open("abacor3");
        MainWindow& window = *opened->Main();
        QVERIFY(Activate(&window));
        window.abInput->setText("2*3");
        window.eModeSelect->setCurrentIndex(2);
        QClipboard* clipboard = QGuiApplication::clipboard();
        clipboard->setText("kept");
        window.abList->setFocus();
        QTest::keyClick(window.abList, Qt::Key_R, Qt::ControlModifier);
        QTest::keyClick(window.abList, Qt::Key_Escape);
        QCOMPARE(clipboard->text(), QString("kept"));
        QCOMPARE(window.abInput->text(), QString("2*3"));
    }

    // The first release's result is a label that is only shown: it takes no focus, the Tab key
    // never reaches it, it cannot be selected by mouse or keys and Ctrl+R copies nothing; a
    // result too long for it shows whole as a tool tip.
    void firstReleaseResultIsOnlyShown_data() {
        QTest::addColumn<QString>("term");
        QTest::newRow("commands") << "commands";
        QTest::newRow("help") << "help";
        QTest::newRow("new") << "new";
    }
    void firstReleaseResultIsOnlyShown() {
        QFETCH(QString, term);
        const auto opened = Open("abacor");
        auto* window = static_cast<abacor::Abakor*>(opened->window.get());
        QVERIFY(Activate(window));
        QLabel* result = window->A2;
        QCOMPARE(result->focusPolicy(), Qt::NoFocus);
        QCOMPARE(result->textInteractionFlags(), Qt::NoTextInteraction);

        window->A1->setText("2*(3+4)");
        QCOMPARE(result->text(), QString("14"));
        QCOMPARE(result->toolTip(), QString());
        window->A1->setText(term);
        const bool fits = result->fontMetrics().horizontalAdvance(result->text()) <=
                          result->contentsRect().width();
        QCOMPARE(result->toolTip(), fits ? QString() : result->text());
        if (term != "help") QVERIFY(!fits);

        // The input line is the only control the keyboard reaches.
        window->A1->setFocus();
        QTest::keyClick(window->A1, Qt::Key_Tab);
        QVERIFY(window->A1->hasFocus());
        QTest::keyClick(window->A1, Qt::Key_Backtab);
        QVERIFY(window->A1->hasFocus());
        // A drag over the label and the select-all key select nothing.
        QTest::mousePress(result, Qt::LeftButton, {}, QPoint(2, result->height() / 2));
        QTest::mouseMove(result, QPoint(result->width() - 2, result->height() / 2));
        QTest::mouseRelease(result, Qt::LeftButton, {}, QPoint(result->width() - 2, 5));
        QVERIFY(!result->hasSelectedText());
        QVERIFY(!result->hasFocus());
        QTest::keyClick(window->A1, Qt::Key_A, Qt::ControlModifier);
        QVERIFY(!result->hasSelectedText());
        // Ctrl+R copies nothing, anywhere in the window.
        QGuiApplication::clipboard()->setText("kept");
        QTest::keyClick(window->A1, Qt::Key_R, Qt::ControlModifier);
        QTest::keyClick(window, Qt::Key_R, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("kept"));
        // Esc still clears the term.
        QTest::keyClick(window->A1, Qt::Key_Escape);
        QCOMPARE(window->A1->text(), QString());
    }

    void focusReturnsToTheInputLine_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("gesture");
        QTest::newRow("abacor3, mode list opened, the advanced calculator") << "abacor3"
                                                                            << "mode down";
        QTest::newRow("abacor3, mode list opened, the simple calculator") << "abacor3 advanced"
                                                                          << "mode up";
        QTest::newRow("abacor3, mode list opened, the calculator shown") << "abacor3"
                                                                         << "mode again";
        QTest::newRow("abacor3a, check box ticked") << "abacor3a"
                                                    << "check box";
        QTest::newRow("abacor3a, check box cleared") << "abacor3a advanced"
                                                     << "check box";
        QTest::newRow("abacor3, Edit dialog") << "abacor3 advanced"
                                              << "dialog";
        QTest::newRow("abacor3a, Edit dialog") << "abacor3a advanced"
                                               << "dialog";
        QTest::newRow("abacor2b, Edit dialog") << "abacor2b"
                                               << "dialog";
    }
    void focusReturnsToTheInputLine() {
        QFETCH(QString, program);
        QFETCH(QString, gesture);
        const auto opened = Open(program);
        QVERIFY(Activate(opened->window.get()));
        if (gesture.startsWith("mode")) {
            // Chosen in the opened list with the keys: the list keeps the focus after a step,
            // the input line takes it after a choice.
            QComboBox* modes = opened->Main()->eModeSelect;
            const int before = modes->currentIndex();
            modes->setFocus();
            modes->showPopup();
            QTRY_VERIFY(modes->view()->isVisible());
            if (gesture != "mode again")
                QTest::keyClick(modes->view(), gesture == "mode down" ? Qt::Key_Down : Qt::Key_Up);
            QTest::keyClick(modes->view(), Qt::Key_Return);
            QCOMPARE(modes->currentIndex() != before, gesture != "mode again");
        } else if (gesture == "check box") {
            QCheckBox* box = opened->Beta()->eModeCheck;
            const bool before = box->isChecked();
            box->setFocus();
            QTest::keyClick(box, Qt::Key_Space);
            QVERIFY(box->isChecked() != before);
        } else {
            opened->answers << "5";
            opened->list->setFocus();
            QTest::mouseClick(
                opened->list->viewport(), Qt::LeftButton, {}, RowCentre(opened->list, 3));
            QTest::mouseDClick(
                opened->list->viewport(), Qt::LeftButton, {}, RowCentre(opened->list, 3));
            QCOMPARE(opened->asked.size(), 1);
        }
        QTRY_VERIFY(opened->input->hasFocus());
        // A blank typed now goes into the term, not into the control used last.
        QTest::keyClicks(QApplication::focusWidget(), "1 +1");
        QCOMPARE(opened->input->text(), QString("1 +1"));
    }

    void modeListTakesTheWheelOnlyWithFocus() {
        const auto opened = Open("abacor3");
        MainWindow& window = *opened->Main();
        QVERIFY(Activate(&window));
        window.abInput->setFocus();
        const auto turn = [&] { abacor::test::TurnWheel(window.eModeSelect); };
        turn();
        QCOMPARE(window.eModeSelect->currentIndex(), 0);
        QCOMPARE(window.ModeKind(), abacor::ModeKind::SimpleCalculator);
        QVERIFY(window.abInput->hasFocus());
        window.eModeSelect->setFocus();
        turn();
        QCOMPARE(window.eModeSelect->currentIndex(), 1);
        QCOMPARE(window.ModeKind(), abacor::ModeKind::AdvancedCalculator);
    }

    void dropDownStaysWithinTheWindow() {
        const QString longCaption = "A project whose caption runs on " + QString(200, u'x');
        const auto opened =
            Open("abacor3", "[Projects]\n" + longCaption.toUtf8() + "=LONG\n----\nShort=SHORT\n");
        MainWindow& window = *opened->Main();
        QVERIFY(Activate(&window));
        window.eModeSelect->showPopup();
        QWidget* popup = window.eModeSelect->view()->window();
        QTRY_VERIFY(popup->isVisible());
        QVERIFY2(popup->width() <= window.width(),
                 qPrintable(QString("%1 > %2").arg(popup->width()).arg(window.width())));
        QVERIFY(popup->x() >= window.geometry().left());
        QVERIFY(popup->geometry().right() <= window.geometry().right());
        window.eModeSelect->hidePopup();
        // Drawn as lines, the separators keep their texts and can still be chosen.
        const auto* entries = window.eModeSelect->model();
        QVERIFY(entries->flags(entries->index(3, 0)) & Qt::ItemIsSelectable);
        QCOMPARE(window.eModeSelect->itemText(3), QString(201, u'-'));
        QCOMPARE(window.eModeSelect->itemText(4), longCaption);
        QCOMPARE(window.eModeSelect->itemText(5), QString(201, u'-'));
    }

    // A saved term of a megabyte: the list draws and sizes its line from the first characters
    // only (each repaint would otherwise lay the whole text out), and keeps the whole value.
    void listShowsAHugeValueCutShortAndKeepsItWhole_data() {
        QTest::addColumn<QString>("program");
        for (const char* name : {"abacor3 advanced", "abacor3a advanced", "abacor2b"})
            QTest::newRow(name) << QString(name);
    }
    void listShowsAHugeValueCutShortAndKeepsItWhole() {
        QFETCH(QString, program);
        const auto opened = Open(program);
        QVERIFY(Activate(opened->window.get()));
        const int terms = 1 << 19;  // "1+" and a last "1": a megabyte and a character
        const QString term = QString("1+").repeated(terms) + "1";
        opened->input->setText(term);
        QListWidget* list = opened->list;
        list->setFocus();
        list->setCurrentRow(3);
        QTest::keyClick(list, Qt::Key_Menu);
        QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr);
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_T);  // Save &term here
        QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
        QVERIFY(list->item(3)->text().contains(term));

        // Drawn from its first characters: the line is no wider than those and the slot number.
        const QFontMetrics metrics(list->font());
        const int shown = metrics.horizontalAdvance(abacor::ShownListLine(list->item(3)->text()));
        QCOMPARE(abacor::ShownListLine(list->item(3)->text()).size(),
                 abacor::kLongestShownLine + 1);
        QVERIFY(list->sizeHintForColumn(0) <= shown + 2 * metrics.averageCharWidth() + 40);
        QVERIFY(!list->grab().isNull());

        // The value itself is whole: a term reads all of it.
        opened->input->setText("var(3)");
        QTRY_COMPARE(opened->Result(), QString::number(terms + 1));
    }

    void menuKeysOpenTheMenuAtTheCurrentLine_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("menu");
        const int none = Qt::NoModifier;
        const int shift = Qt::ShiftModifier;
        QTest::newRow("abacor3, Menu key")
            << "abacor3 advanced" << int(Qt::Key_Menu) << none << "mAbacorMenu";
        QTest::newRow("abacor3, Shift+F10")
            << "abacor3 advanced" << int(Qt::Key_F10) << shift << "mAbacorMenu";
        QTest::newRow("abacor3 graph mode, Menu key")
            << "abacor3 graph" << int(Qt::Key_Menu) << none << "mVCalcMenu";
        QTest::newRow("abacor3a, Menu key")
            << "abacor3a advanced" << int(Qt::Key_Menu) << none << "mAbacorMenu";
        QTest::newRow("abacor2b, Shift+F10")
            << "abacor2b" << int(Qt::Key_F10) << shift << "mAbacorMenu";
    }
    void menuKeysOpenTheMenuAtTheCurrentLine() {
        QFETCH(QString, program);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, menu);
        const auto opened = Open(program);
        QVERIFY(Activate(opened->window.get()));
        QListWidget* list = opened->list;
        list->setFocus();
        list->setCurrentRow(4);
        QTest::keyClick(list, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
        auto* shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(shown);
        QCOMPARE(shown->objectName(), menu);
        const QRect line = list->visualItemRect(list->item(4));
        QCOMPARE(shown->pos(), list->viewport()->mapToGlobal(line.bottomLeft() + QPoint(0, 1)));
        // The first item is Edit, the default, and works on that line.
        opened->answers << "9";
        QTest::keyClick(shown, Qt::Key_Down);
        QTest::keyClick(shown, Qt::Key_Return);
        QCOMPARE(opened->asked.size(), 1);
        QVERIFY(list->item(4)->text().contains("9"));
    }

    void listSelectsItsCurrentLineOnKeyboardFocus() {
        const auto opened = Open("abacor3 advanced");
        MainWindow& window = *opened->Main();
        QVERIFY(Activate(&window));
        QListWidget* list = window.abList;
        // After "Clear all" no line is current; the keyboard's focus selects the first.
        window.SavedValues()->RunCommand(SavedValuesList::ClearAll);
        QVERIFY(list->selectedItems().isEmpty());
        window.abInput->setFocus();
        QTest::keyClick(window.abInput, Qt::Key_Tab);  // past the result line
        QTest::keyClick(window.abOutput, Qt::Key_Tab);
        QVERIFY(list->hasFocus());
        QCOMPARE(list->selectedItems().value(0), list->item(0));
        opened->answers << "7";
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(opened->asked.size(), 1);
        QCOMPARE(list->item(0)->text(), QString(" 0: 7"));

        // A current line left unselected is selected as the list gets the focus again.
        list->setCurrentRow(6);
        list->clearSelection();
        window.abInput->setFocus();
        list->setFocus(Qt::BacktabFocusReason);
        QCOMPARE(list->selectedItems().value(0), list->item(6));
        // A click gives the focus too, and leaves the selection to the click: a right click
        // selects nothing, so the menu's commands still find no line.
        list->clearSelection();
        window.abInput->setFocus();
        list->setFocus(Qt::MouseFocusReason);
        QVERIFY(list->selectedItems().isEmpty());
    }

    void controlsHaveAccessibleNames_data() {
        AddCalculatorRows();
        QTest::newRow("abacor3 graph") << "abacor3 graph";
    }
    void controlsHaveAccessibleNames() {
        QFETCH(QString, program);
        const auto opened = Open(program);
        // Every control of the window is named (Qt's own inner widgets carry "qt_" names); a
        // label whose text is what it tells is named by that text and described by its role.
        int named = 0;
        for (QWidget* control : opened->window->findChildren<QWidget*>()) {
            if (control->objectName().isEmpty() || control->objectName().startsWith("qt_"))
                continue;
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
            QVERIFY2(accessible, qPrintable(control->objectName()));
            const auto* label = qobject_cast<QLabel*>(control);
            if (label && label->accessibleName().isEmpty()) {
                QCOMPARE(accessible->text(QAccessible::Name), label->text());
                QVERIFY2(!accessible->text(QAccessible::Description).isEmpty(),
                         qPrintable(control->objectName()));
            } else {
                QVERIFY2(!accessible->text(QAccessible::Name).isEmpty(),
                         qPrintable(control->objectName()));
            }
            ++named;
        }
        QVERIFY(named >= 4);
        // What a text box is for is not told by its role.
        for (QWidget* control : {static_cast<QWidget*>(opened->input), opened->result}) {
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
            QVERIFY(!accessible->text(QAccessible::Description).isEmpty());
        }
        QVERIFY(QAccessible::queryAccessibleInterface(opened->input)->text(QAccessible::Name) !=
                QAccessible::queryAccessibleInterface(opened->result)->text(QAccessible::Name));
    }

    // A screen reader speaks a change of the focused control's description: each new result
    // becomes the description of the term's line, where the user types.
    void changedResultIsAnnouncedThroughTheTerm_data() { AddCalculatorRows(); }
    void changedResultIsAnnouncedThroughTheTerm() {
        QFETCH(QString, program);
        const auto opened = Open(program);
        // The events as they go to QAccessible::updateAccessibility, which hands them on only
        // while assistive technology runs.
        QStringList descriptions;
        abacor::WatchAnnouncements([&](const QAccessibleEvent& event) {
            if (event.object() == opened->input && event.type() == QAccessible::DescriptionChanged)
                descriptions << opened->input->accessibleDescription();
        });
        opened->input->setText("6*7");
        const QString result = opened->Result();
        QCOMPARE(descriptions, QStringList({"Result: " + result}));
        QAccessibleInterface* term = QAccessible::queryAccessibleInterface(opened->input);
        QCOMPARE(term->text(QAccessible::Description), "Result: " + result);
        // The same result again is no change.
        opened->input->setText("7*6");
        QCOMPARE(opened->Result(), result);
        QCOMPARE(descriptions.size(), 1);
        opened->input->setText("2*(3+4)");
        QCOMPARE(descriptions, QStringList({"Result: " + result, "Result: " + opened->Result()}));
        abacor::WatchAnnouncements({});
    }

    void windowsOpenCentredByTheirFrame_data() {
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QRect>("frame");
        // A title bar makes the frame taller at its top than the client area.
        QTest::newRow("title bar") << QRect(0, 0, 1920, 1080) << QRect(0, 0, 325, 176);
        QTest::newRow("second screen") << QRect(1920, 0, 1280, 1024) << QRect(40, 40, 480, 103);
        QTest::newRow("odd sizes") << QRect(0, 24, 1367, 745) << QRect(5, 5, 318, 151);
    }
    void windowsOpenCentredByTheirFrame() {
        QFETCH(QRect, area);
        QFETCH(QRect, frame);
        const QPoint corner = abacor::CentredFramePosition(area, frame);
        const QRect placed(corner, frame.size());
        QVERIFY(qAbs(placed.center().x() - area.center().x()) <= 1);
        QVERIFY(qAbs(placed.center().y() - area.center().y()) <= 1);
    }

    void programsOpenCentred_data() { AddCalculatorRows(); }
    void programsOpenCentred() {
        QFETCH(QString, program);
        const auto opened = Open(program);
        QWidget* window = opened->window.get();
        // The frame is known once the window is shown on the screen; it is centred then.
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const QRect area = window->screen()->geometry();
        const QRect frame = window->frameGeometry();
        QVERIFY(frame.height() > window->height());
        QVERIFY2(qAbs(frame.center().y() - area.center().y()) <= 1,
                 qPrintable(QString("%1 in %2").arg(frame.center().y()).arg(area.center().y())));
        QVERIFY(qAbs(frame.center().x() - area.center().x()) <= 1);
    }

    void editDialogIsAsWideAsItsText_data() {
        QTest::addColumn<int>("length");
        QTest::newRow("short") << 3;
        QTest::newRow("a long term") << 150;
        QTest::newRow("wider than the screen") << 100000;
    }
    void editDialogIsAsWideAsItsText() {
        QFETCH(int, length);
        const QString text = QString("9+").repeated(length / 2) + QString(length % 2, u'9');
        const std::unique_ptr<QInputDialog> dialog(
            abacor::MakePromptDialog(nullptr, "Enter value", "Enter new value", text));
        QCOMPARE(dialog->textValue(), text);  // never cut
        const int screenWidth = QGuiApplication::primaryScreen()->availableGeometry().width();
        const auto* line = dialog->findChild<QLineEdit*>();
        QVERIFY(line);
        const int textWidth = QFontMetrics(line->font()).horizontalAdvance(text);
        QVERIFY(dialog->width() <= screenWidth);
        QVERIFY(dialog->width() >= std::min(dialog->sizeHint().width(), screenWidth));
        // The whole text shows where the screen has room for it, else the dialog fills it.
        if (textWidth < screenWidth - 100)
            QVERIFY2(dialog->width() > textWidth,
                     qPrintable(QString("%1 <= %2").arg(dialog->width()).arg(textWidth)));
        else if (textWidth > screenWidth)
            QCOMPARE(dialog->width(), screenWidth);
    }

    void waitCursorWhileAScriptRuns() {
        const auto opened = Open("abacor3", "[Projects]\nForm=FORM\n[FORM]\nDISPLAY ,,\"A\"\n");
        MainWindow& window = *opened->Main();
        QList<Qt::CursorShape> during;
        connect(window.abList->model(), &QAbstractItemModel::rowsInserted, this, [&] {
            const QCursor* cursor = QGuiApplication::overrideCursor();
            during << (cursor ? cursor->shape() : Qt::ArrowCursor);
        });
        window.eModeSelect->setCurrentIndex(window.eModeSelect->findText("Form"));
        QCOMPARE(window.ModeKind(), abacor::ModeKind::Script);
        QVERIFY(!during.isEmpty());
        for (const Qt::CursorShape shape : during) QCOMPARE(shape, Qt::WaitCursor);
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }
};

QTEST_MAIN(UsabilityTest)
#include "usability_test.moc"
