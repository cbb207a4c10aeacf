// abacor-check's PNG files against the window: the canvas of each drawing script of the example
// project file, and graph mode's plot, pixel for pixel as frmMain shows them.
#include <QImage>
#include <QProcess>
#include <QTest>

#include "abacor/mainwindow/main_window.h"
#include "window_fixture.h"

namespace {

// Runs abacor-check with `arguments`; answers its exit status, or -1 when it did not run.
int RunCheck(const QStringList& arguments) {
    // Runs the program named by ABACOR_CHECK. A run that fails to start, takes longer than sixty
    // seconds or crashes gives -1, which keeps it apart from any exit code the program itself
    // returns.
    QProcess process;
    process.start(ABACOR_CHECK, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) return -1;
    return process.exitCode();
}

// "" when the PNG file holds the window's picture, else what differs first.
QString Difference(const QImage& window, const QString& pngFile) {
    const QImage written(pngFile);
    // A missing or unreadable file loads as a null image and is reported as such instead of being
    // compared.
    if (written.isNull()) return "no picture in " + pngFile;
    // The sizes are compared first, so the pixel loop below never reads outside either image.
    if (window.size() != written.size())
        return QString("size %1 x %2, the window's %3 x %4")
            .arg(written.width())
            .arg(written.height())
            .arg(window.width())
            .arg(window.height());
    // Pixels are scanned row by row, left to right, and only the first unequal one is reported.
    // Both colour values are printed in hexadecimal, padded to eight characters.
    for (int y = 0; y < window.height(); ++y)
        for (int x = 0; x < window.width(); ++x)
            if (window.pixel(x, y) != written.pixel(x, y))
                return QString("pixel (%1, %2) is %3, the window's %4")
                    .arg(x)
                    .arg(y)
                    .arg(written.pixel(x, y), 8, 16)
                    .arg(window.pixel(x, y), 8, 16);
    // An empty string means the pictures match. The tests compare against QString(), so a failure
    // prints the difference itself.
    return {};
}

}  // namespace

class AbacorCheckWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Each row names the caption that picks the project entry in the window and the section handed
    // to abacor-check, which also names the PNG file, for example HOUSE.png.
    void drawingScriptsPaintTheWindowsCanvas_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("section");
        QTest::newRow("house") << "Drawing: a house"
                               << "HOUSE";
        QTest::newRow("target") << "Drawing: a target"
                                << "TARGET";
        QTest::newRow("palette") << "Drawing: every command and colour"
                                 << "PALETTE";
        QTest::newRow("circles") << "Circles: the first example"
                                 << "CIRCLES";
    }

    void drawingScriptsPaintTheWindowsCanvas() {
        QFETCH(QString, caption);
        QFETCH(QString, section);
        abacor::test::WindowFixture fixture(abacor::test::ExampleProjectFile());
        // The chosen entry must put the window into graphic-script mode before the canvas means
        // anything.
        QVERIFY(fixture.choose(caption));
        QCOMPARE(fixture.window->ModeKind(), abacor::ModeKind::GraphicScript);

        // abacor-check reads the project file abacor3.abk from the fixture's folder and writes its
        // PNG beside it.
        const QString file = fixture.folder.filePath("abacor3.abk");
        const QString png = fixture.folder.filePath(section + ".png");
        // Any exit status of zero or more passes here, so only a real run is required. The picture
        // comparison below decides the test.
        QVERIFY(RunCheck({"--entry", section, "--png", png, file}) >= 0);
        QCOMPARE(Difference(fixture.window->CanvasImage(), png), QString());
    }

    void thePlotIsGraphModesPlot_data() {
        QTest::addColumn<QStringList>("functions");
        QTest::addColumn<QString>("zoom");
        QTest::newRow("two at 4") << QStringList{"x^2", "sin(x)"} << "4";
        QTest::newRow("at start") << QStringList{"x^3/100", "1/x", "-x"} << "1";
        // Slot 1 is left empty here, and the zoom is given as text, a negative value in this row.
        QTest::newRow("mirrored") << QStringList{"x*x", "", "sqr(x)"} << "-2.5";
    }

    void thePlotIsGraphModesPlot() {
        QFETCH(QStringList, functions);
        QFETCH(QString, zoom);
        abacor::test::WindowFixture fixture;
        // Index 2 of the modes control is expected to be graph mode, which the next line checks.
        fixture.modes()->setCurrentIndex(2);
        QCOMPARE(fixture.window->ModeKind(), abacor::ModeKind::GraphMode);
        QStringList arguments;
        // A function goes to the window slot at its own position only when it is non-empty.
        // abacor-check, by contrast, gets a --plot for every slot, including the empty ones, so
        // the slot numbering stays the same in both.
        for (int slot = 0; slot < functions.size(); ++slot) {
            if (!functions[slot].isEmpty()) fixture.enter(slot, functions[slot]);
            arguments << "--plot" << functions[slot];
        }
        fixture.zoom(zoom);

        const QString png = fixture.folder.filePath("plot.png");
        arguments << "--zoom" << zoom << "--png" << png;
        // Unlike the drawing scripts, this run must exit with exactly 0.
        QCOMPARE(RunCheck(arguments), 0);
        QCOMPARE(Difference(fixture.window->CanvasImage(), png), QString());
    }
};

QTEST_MAIN(AbacorCheckWindowTest)
#include "abacor_check_window_test.moc"
