/*
 * Checks four editions of the calculator window against their frames, texts and behaviour. Each
 * test builds one window, shows it, drives its input field or saved-values list directly, and then
 * compares the output label and the list rows. Editions that ask the user for input take a prompt
 * function. Prompts supplies one that answers from a queue and logs every question, so a test
 * queues its answers before it triggers Edit, and an empty queue acts as a cancelled prompt.
 * Several tests end by saving a screenshot of the window into the working directory.
 */
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTest>
#include <QWindow>
#include <memory>

#include "abacor/editions/abakor.h"
#include "abacor/editions/beta_window.h"
#include "abacor/editions/frm_abacor_a.h"
#include "abacor/editions/frm_abacor_b.h"
#include "abacor/widgets/saved_values_list.h"

using abacor::SavedValuesList;

namespace {

// Answers prompts from a queue and records what was asked.
struct Prompts {
    // The lambda captures this, so the Prompts object must outlive the window that holds the
    // function. The tests declare it before the window, so it is destroyed after the window. Each
    // call logs the title, prompt and default text as one list, then pops the front answer, or
    // returns a null QString when nothing is queued.
    abacor::PromptFunction function() {
        return [this](const QString& title, const QString& prompt, const QString& defaultText) {
            asked.append({title, prompt, defaultText});
            return answers.isEmpty() ? QString() : answers.takeFirst();
        };
    }
    QStringList answers;
    QList<QStringList> asked;
};

// Makes the row both current and selected. The row must exist in the list, otherwise item(row) is
// null.
void Select(QListWidget* list, int row) {
    list->setCurrentRow(row);
    list->item(row)->setSelected(true);
}

// Gathers every row's text in order, for example 32 entries running from "0 : " to "31: ".
QStringList Lines(QListWidget* list) {
    QStringList lines;
    for (int row = 0; row < list->count(); ++row) lines << list->item(row)->text();
    return lines;
}

}  // namespace

class EditionsTest : public QObject {
    Q_OBJECT

private slots:
    // The earlier windows have no minimize or maximize button, the beta's has a minimize button;
    // none can be resized. The flags become the window system's hints (on X11 the Motif hints
    // and the fixed size in the normal hints).
    void framesOfferOnlyTheirButtons_data() {
        // minimize says whether that edition's frame must carry a minimize button; in this table
        // only abacor3a sets it.
        QTest::addColumn<QString>("program");
        QTest::addColumn<bool>("minimize");
        QTest::newRow("abacor3a") << "abacor3a" << true;
        QTest::newRow("abacor2b") << "abacor2b" << false;
        QTest::newRow("abacor2a") << "abacor2a" << false;
        QTest::newRow("abacor") << "abacor" << false;
    }
    void framesOfferOnlyTheirButtons() {
        QFETCH(QString, program);
        QFETCH(bool, minimize);
        Prompts prompts;
        std::unique_ptr<QWidget> window;
        // Each program in the table matches exactly one branch. Only the two later editions take a
        // prompt function.
        if (program == "abacor3a")
            window = std::make_unique<abacor::BetaWindow>(prompts.function());
        if (program == "abacor2b")
            window = std::make_unique<abacor::FrmAbacorB>(prompts.function());
        if (program == "abacor2a") window = std::make_unique<abacor::FrmAbacorA>();
        if (program == "abacor") window = std::make_unique<abacor::Abakor>();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // The flags are read from the native window handle, which exists once the window has been
        // shown and exposed.
        const Qt::WindowFlags flags = window->windowHandle()->flags();
        QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
        QVERIFY(flags.testFlag(Qt::WindowTitleHint));
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QCOMPARE(flags.testFlag(Qt::WindowMinimizeButtonHint), minimize);
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        // Equal minimum and maximum sizes on the handle tell the window system that the size is
        // fixed. The widget's minimum equalling its current size checks the same thing from the
        // widget side.
        QCOMPARE(window->windowHandle()->minimumSize(), window->windowHandle()->maximumSize());
        QCOMPARE(window->minimumSize(), window->size());
    }

    void betaWindowSwitchesWithItsCheckBox() {
        Prompts prompts;
        abacor::BetaWindow window(prompts.function());
        window.show();
        // The window starts in the simple mode at 317 x 144 with the list hidden, yet the list
        // already holds all 32 slots.
        QCOMPARE(window.windowTitle(), QString("Abacor 3.01.04 GUI by the Abacor team"));
        QCOMPARE(window.size(), QSize(317, 144));
        QCOMPARE(window.abOutput->text(), QString("Abacor 3.01.04"));
        QCOMPARE(window.abCopyright->text(),
                 QString("Abacor 3.01.04\n(C) 1998-2003 Abacor authors"));
        QCOMPARE(window.abInfo->text(),
                 QString("0123456789-.,E   P   +-*/#^()\n"
                         "log sqr int cnt abs frc rnd sgn sin cos tan atn"));
        QVERIFY(!window.abList->isVisible());
        QCOMPARE(window.abList->count(), 32);
        QVERIFY(!window.abOutput->isReadOnly());

        // The output follows each setText with no separate evaluate step. In simple mode 1<2 is
        // not evaluated and comes back wrapped in parentheses.
        window.abInput->setText("-2^2");
        QCOMPARE(window.abOutput->text(), QString("4"));  // no negative-base rule in this edition
        window.abInput->setText("1<2");
        QCOMPARE(window.abOutput->text(), QString("(1<2)"));

        // Ticking the box switches to the advanced mode. The window grows from 144 to 376 high,
        // the list appears, and the unchanged input 1<2 is evaluated again, now giving 1.
        window.eModeCheck->setChecked(true);
        QCOMPARE(window.Mode(), abacor::ModeKind::AdvancedCalculator);
        QCOMPARE(window.size(), QSize(317, 376));
        QVERIFY(window.abList->isVisible());
        QCOMPARE(window.abList->geometry(), QRect(8, 112, 300, 213));
        QCOMPARE(window.abOutput->text(), QString("1"));
        QCOMPARE(window.abInfo->text(),
                 QString("0123456789-.,E   P   +-*/#^()\n"
                         "log sqr int cnt abs frc rnd sgn sin cos tan atn\n"
                         "< <= = => > <> | and or xor eqv not var()"));
        // Each row shows its index, a colon and the value; one-digit indices are padded with a
        // space so that "0 : " lines up with "31: ".
        QCOMPARE(Lines(window.abList).first(), QString("0 : "));
        QCOMPARE(Lines(window.abList).last(), QString("31: "));

        // Saved values: no annotation, Edit stores what was typed, Cancel empties the slot.
        Select(window.abList, 5);
        window.abInput->setText("2*3");
        // SaveTerm stores the typed term, not its result, in the selected row, hence "5 : 2*3".
        window.SavedValues()->Action(SavedValuesList::SaveTerm)->trigger();
        QCOMPARE(window.abList->item(5)->text(), QString("5 : 2*3"));
        // The answer's spaces are kept in the slot as given, and var(5)*2 still gives 14.
        prompts.answers << "  7  ";
        window.SavedValues()->Action(SavedValuesList::Edit)->trigger();
        QCOMPARE(prompts.asked.last(), QStringList({"Edit value", "Enter new value.", "2*3"}));
        QCOMPARE(window.abList->item(5)->text(), QString("5 :   7  "));
        window.abInput->setText("var(5)*2");
        QCOMPARE(window.abOutput->text(), QString("14"));
        // With no answer queued, the prompt returns a null string and the slot is emptied. The
        // current input var(5)*2 is then evaluated again.
        window.SavedValues()->Action(SavedValuesList::Edit)->trigger();  // cancelled
        QCOMPARE(window.abList->item(5)->text(), QString("5 : "));
        // An empty slot is no failure in this edition: var(5) reads as nothing.
        QCOMPARE(window.abOutput->text(), QString("(*2)"));

        // Slot 31 has a two-digit index, so its row has no padding space.
        Select(window.abList, 31);
        window.abInput->setText("6");
        window.SavedValues()->Action(SavedValuesList::SaveTerm)->trigger();
        window.abInput->setText("var(31)+1");
        QCOMPARE(window.abOutput->text(), QString("7"));

        // No key gestures in this window.
        window.abList->setFocus();
        // Neither Delete nor Return does anything on the list: the slot keeps its 6, and the
        // prompt count stays the same.
        QTest::keyClick(window.abList, Qt::Key_Delete);
        QCOMPARE(window.abList->item(31)->text(), QString("31: 6"));
        const qsizetype asked = prompts.asked.size();
        QTest::keyClick(window.abList, Qt::Key_Return);
        QCOMPARE(prompts.asked.size(), asked);

        // Clear empties only the selected row, here 31.
        window.SavedValues()->Action(SavedValuesList::Clear)->trigger();
        QCOMPARE(window.abList->item(31)->text(), QString("31: "));
        // The relative path puts the screenshot in the working directory.
        QVERIFY(window.grab().save("abacor3a_advanced.png"));

        // Unticking hides the list and keeps the values.
        Select(window.abList, 0);
        window.abInput->setText("9");
        window.SavedValues()->Action(SavedValuesList::SaveTerm)->trigger();
        // Unticking shrinks the window back to 144 high. Ticking again shows that slot 0 still
        // holds 9.
        window.eModeCheck->setChecked(false);
        QVERIFY(!window.abList->isVisible());
        QCOMPARE(window.size(), QSize(317, 144));
        window.eModeCheck->setChecked(true);
        QCOMPARE(window.abList->item(0)->text(), QString("0 : 9"));
        window.eModeCheck->setChecked(false);
        window.abInput->setText("1+1+2*3/4");
        QVERIFY(window.grab().save("abacor3a_simple.png"));
    }

    // This edition has no mode box. Its output is read-only and its list of 32 slots is part of
    // the fixed 271 x 296 frame.
    void secondReleaseVariantB() {
        Prompts prompts;
        abacor::FrmAbacorB window(prompts.function());
        window.show();
        QCOMPARE(window.windowTitle(), QString("Abacor 2.01.04"));
        QCOMPARE(window.size(), QSize(271, 296));
        QCOMPARE(window.abOutput->text(), QString("Abacor 2.01.04"));
        QVERIFY(window.abOutput->isReadOnly());
        QCOMPARE(window.abCopyright->text(),
                 QString("Abacor 2.01.04\n(C) 1998-2002 Abacor authors"));
        QCOMPARE(window.abInfo->text(),
                 QString("0123456789-.,E   P   +-*/#^()\n"
                         "log sqr int cnt abs frc rnd sgn sin cos tan atn\n"
                         "< <= = => > <> | and or xor eqv not var()"));
        QCOMPARE(Lines(window.abList).size(), 32);
        QCOMPARE(Lines(window.abList)[10], QString("10: "));
        // The action's text is compared exactly as it stands, mnemonic markers included.
        QCOMPARE(window.SavedValues()->Action(SavedValuesList::ClearAll)->text(),
                 QString("Clear a&l&l"));

        Select(window.abList, 3);
        window.abInput->setText("1+2<3");
        window.SavedValues()->Action(SavedValuesList::SaveTerm)->trigger();
        QCOMPARE(window.abList->item(3)->text(), QString("3 : 1+2<3"));
        // Trace: 2<3 gives 1, and 1+1 gives 2.
        window.abInput->setText("var(3)");
        QCOMPARE(window.abOutput->text(), QString("2"));  // the comparison binds first here
        // An empty input brings back the version banner, not an empty output.
        window.abInput->clear();
        QCOMPARE(window.abOutput->text(), QString("Abacor 2.01.04"));
        // ClearAll empties every slot whatever row is selected, so slot 3 is blank again.
        window.SavedValues()->Action(SavedValuesList::ClearAll)->trigger();
        QCOMPARE(window.abList->item(3)->text(), QString("3 : "));
        window.abInput->setText("2*(3+4)");
        QVERIFY(window.grab().save("abacor2b.png"));
    }

    // This edition takes no prompt function and has no saved-values list, only an input, an output
    // and the info label.
    void secondReleaseVariantA() {
        abacor::FrmAbacorA window;
        window.show();
        QCOMPARE(window.windowTitle(), QString("Abacor 2.01.04, (C) 1998-2002 Abacor authors"));
        QCOMPARE(window.size(), QSize(368, 87));
        QCOMPARE(window.abOutput->text(), QString("Abacor 2.01.04"));
        QCOMPARE(window.abInfo->text(),
                 QString("0123456789-.,E   P   +-*/#^()\n"
                         "log sqr int cnt abs frc rnd sgn sin cos tan atn"));
        QCOMPARE(window.abCopyRight->toolTip(), QString("https://abacor.example.org"));
        window.abInput->setText("1<2");
        QCOMPARE(window.abOutput->text(), QString("(1<2)"));
        window.abInput->setText("-2^2");
        QCOMPARE(window.abOutput->text(), QString("4"));
        window.abInput->setText("");
        QCOMPARE(window.abOutput->text(), QString("Abacor 2.01.04"));
        // The term is left in the input so that the screenshot shows it with its result.
        window.abInput->setText("50%*3");
        QVERIFY(window.grab().save("abacor2a.png"));
    }

    // The first edition's input is A1 and its output is A2. Unlike the later editions, it starts
    // with an empty output rather than a banner.
    void firstRelease() {
        abacor::Abakor window;
        window.show();
        QCOMPARE(window.windowTitle(), QString("GUI for Abacor 1.01.01, (C) 1998 Abacor authors"));
        QCOMPARE(window.size(), QSize(472, 71));
        QCOMPARE(window.A2->text(), QString());
        QCOMPARE(
            window.lInfo->text(),
            QString(
                "0123456789-.,E   p   +-*/#^()   log sqr int cnt abs frc rnd sgn sin cos tan atn"));
        // keyClicks types one character at a time. The output is recomputed along the way, ending
        // at 14 for the whole term.
        QTest::keyClicks(window.A1, "2*(3+4)");
        QCOMPARE(window.A2->text(), QString("14"));
        // The selection starts at index 3 and is 3 characters long, which in "2*(3+4)" covers
        // "3+4". Releasing the mouse then evaluates only the selected text, giving 7.
        window.A1->setSelection(3, 3);
        QTest::mouseRelease(window.A1, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(window.A2->text(), QString("7"));
        window.A1->setText("-2^2");
        QCOMPARE(window.A2->text(), QString("4"));
        window.A1->setText("1<2");
        QCOMPARE(window.A2->text(), QString("(1<2)"));
        window.A1->clear();
        QCOMPARE(window.A2->text(), QString());  // the first edition answers "" for nothing
        window.A1->setText("sqr(2)*2");
        QVERIFY(window.grab().save("abacor.png"));
    }
};

QTEST_MAIN(EditionsTest)
#include "editions_test.moc"
