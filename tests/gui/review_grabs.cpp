// Pictures of frmMain to look at, not a test: `make review` writes them into build/review/.
// Each shows a mode as a user meets it: the calculators, graph mode with several functions and
// with a long zoom, the script examples, debug mode, a drawing chosen after debug mode, the info
// screen and the open mode list.
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QTest>

#include "abacor/widgets/saved_values_list.h"
#include "window_fixture.h"

using abacor::test::Control;

using abacor::SavedValuesList;
using abacor::test::WindowFixture;

class ReviewGrabs : public QObject {
    Q_OBJECT

    static void Save(QWidget* widget, const QString& name) {
        QVERIFY2(widget->grab().save(name + ".png"), qPrintable(name));
    }

private slots:
    void calculatorsAndGraphMode() {
        WindowFixture fixture;
        abacor::MainWindow& window = *fixture.window;
        window.abInput->setText("1+1+2*3/4");
        Save(&window, "main_window_simple");
        fixture.modes()->setCurrentIndex(1);
        fixture.select(0);
        window.abInput->setText("2*3");
        window.SavedValues()->RunCommand(SavedValuesList::SaveTerm);
        fixture.select(1);
        window.SavedValues()->RunCommand(SavedValuesList::SaveResult);
        window.abInput->setText("var(0)+var(1)");
        Save(&window, "main_window_advanced");
        fixture.modes()->setCurrentIndex(2);
        Save(&window, "main_window_graph");
    }

    void graphModeFunctions() {
        WindowFixture fixture;
        fixture.modes()->setCurrentIndex(2);
        for (const auto& [row, function] : {std::pair{0, "x*x/4-5"},
                                            std::pair{1, "sin(x)*5"},
                                            std::pair{2, "1/x"},
                                            std::pair{3, "sqr(abs(x))*3"},
                                            std::pair{4, "x*x*x/20"},
                                            std::pair{5, "cos(x*2)*8"}})
            fixture.enter(row, function);
        Save(fixture.window.get(), "graph_mode_functions");
        fixture.zoom("4");
        Save(fixture.window.get(), "graph_mode_functions_zoom4");
        fixture.zoom("1/4");
        Save(fixture.window.get(), "graph_mode_zoom_quarter");
        // A long zoom over a line that runs behind the caption.
        fixture.zoom("1E10");
        fixture.enter(6, "1.12E-9");
        Save(fixture.window.get(), "graph_mode_long_zoom");
    }

    void scriptModes() {
        WindowFixture fixture(abacor::test::ExampleProjectFile());
        abacor::MainWindow& window = *fixture.window;
        QVERIFY(fixture.choose("Loan: monthly payment"));
        fixture.enter(0, "25000");
        Save(&window, "script_form");
        QVERIFY(fixture.choose("Drawing: every command and colour"));
        Save(&window, "script_drawing");
        QVERIFY(fixture.choose("Drawing: a house"));
        Save(&window, "script_house");
        QVERIFY(fixture.choose("Script log: every category (tick Debug mode)"));
        Control<QCheckBox>(window, "eCheck(4)")->click();
        Control<QCheckBox>(window, "eCheck(1)")->click();
        Control<QCheckBox>(window, "eCheck(2)")->click();
        Save(&window, "script_debug_log");
        // Debug mode stays on; a drawing without a DEBUG line shows its picture.
        QVERIFY(fixture.choose("Drawing: a target"));
        Save(&window, "script_drawing_after_debug_mode");
        QVERIFY(fixture.choose("Info"));
        Save(&window, "script_info");
    }

    void openModeList() {
        WindowFixture fixture(abacor::test::ExampleProjectFile());
        fixture.modes()->showPopup();
        QWidget* popup = fixture.modes()->view()->window();
        QTRY_VERIFY(popup->isVisible());
        Save(popup, "mode_list_open");
        fixture.modes()->hidePopup();
    }
};

QTEST_MAIN(ReviewGrabs)
#include "review_grabs.moc"
