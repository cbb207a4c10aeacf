// Loaded into an installed abacor3 with LD_PRELOAD, this library reports what the started
// program shows in its mode list and ends it: the installation check reads from the list whether
// the program found its project file, without any test hook in the program itself.
//
// Once the application object exists, the probe waits for the event loop, prints one line
// "mode: <caption>" per entry of the combo box named eModeSelect (the line "probe: no mode list"
// when there is none) and quits the program with status 0.

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace {

void PrintModeList() {
    bool found = false;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        const auto* modes = window->findChild<QComboBox*>("eModeSelect");
        if (modes == nullptr) continue;
        found = true;
        for (int index = 0; index < modes->count(); ++index)
            std::printf("mode: %s\n", modes->itemText(index).toUtf8().constData());
    }
    if (!found) std::puts("probe: no mode list");
    std::fflush(stdout);
    QCoreApplication::quit();
}

// Runs while the application object is constructed, before the window exists: the zero timer
// fires once the program's event loop has started, when the window is built and filled.
void ScheduleProbe() {
    QTimer::singleShot(0, &PrintModeList);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(ScheduleProbe)
