#include <QSignalSpy>
#include <QTest>

#include "mainwindow/main_window.h"

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void startsWithTheVersionText() {
        abacor::MainWindow window;
        QCOMPARE(window.abOutput->text(), QString("Abacor 4 [beta 02]"));
        QVERIFY(window.abOutput->isReadOnly());
    }

    void recalculatesOnEveryChange_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("sum and product") << "1+1+2*3/4" << "3.5";
        QTest::newRow("simple calculator leaves relations alone") << "1<2" << "(1<2)";
        QTest::newRow("console word") << "help -" << "Substraction.";
    }

    void recalculatesOnEveryChange() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        abacor::MainWindow window;
        window.show();
        QTest::keyClicks(window.abInput, typed);
        QCOMPARE(window.abOutput->text(), shown);
        // A change made by the program counts as well.
        window.abInput->setText("2*(3+4)");
        QCOMPARE(window.abOutput->text(), QString("14"));
    }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
