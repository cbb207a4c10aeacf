#pragma once
// Reading values off graph mode's plot: the coordinates under the pointer, the trace by keys
// along a function with its jumps to zeros, extrema and intersections, and the canvas menu's
// Value at x… and Table of values…. The numbers all come from the script core's graph reading,
// which samples a function exactly as the plot does; this class only turns pointer and keys into
// its questions and shows the answers over the canvas (GraphOverlay) and to screen readers.

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <string>

#include "abacor/script/function_plot.h"
#include "abacor/script/graph_reading.h"
#include "table_dialog.h"

class QAction;
class QListWidget;
class QMenu;
class QPoint;

namespace abacor {

class GraphOverlay;
class ImageCanvas;

class GraphTrace : public QObject {
    Q_OBJECT

public:
    using ZoomSource = std::function<float()>;

    // Works on `canvas` while graph mode is shown; the function traced is the one selected in
    // `list`, whose line n is slot n of `functions`. `owner` holds the functions and the zoom:
    // going with it, the trace stops watching the canvas before they are gone.
    GraphTrace(ImageCanvas* canvas, QListWidget* list, const GraphFunctionSlots& functions,
               ZoomSource zoom, QObject* owner);

    // Graph mode shown or left: outside it the canvas is a script's drawing and none of this
    // applies; leaving it ends the trace.
    void SetActive(bool active);
    // The plot was drawn anew (a function or the zoom changed): the trace stays at its x on its
    // function while that is still plotted and in view, and the numbers are read again.
    void Replotted();

    void SetTableSaveDialog(TableSaveFunction dialog) { m_tableSave = std::move(dialog); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Snap { Zero, Extremum, Intersection };

    struct Trace {
        int slot = 0;
        double x = 0;
        std::string xText;
        bool hasValue = false;
        double value = 0;
        std::string valueText;
        // The readout's first line: the kind of point the last jump found, or what it missed;
        // "" after a step.
        QString note;
        QString pointKind;    // "minimum", "intersection with 4-x": said after the numbers
        bool missed = false;  // the note says what was not found; said first
    };

    void CreateMenuEntries();
    void UpdateMenu();
    // The pointer's coordinates at `at`, or none.
    void ShowPointer(std::optional<QPoint> at);
    bool HandleKey(int key, bool shift);
    // The slot the keys trace: the function selected in the list, else the nearest one below it,
    // else the first plotted one; -1 when none is plotted.
    int SelectedSlot() const;
    // Starts a trace on the selected function at column `column` if none runs. False when there
    // is no function to trace.
    bool Start(int column);
    void MoveTo(int slot, double x);
    void StepColumns(int columns);
    void StepFunction(int direction);
    void SnapTo(Snap snap, bool screenRight);
    void End();
    // The marker, the readout and the canvas's description for the trace as it is.
    void ShowTrace();
    // The visible range of x, smaller end first, and the column of an x.
    double LeftX() const;
    double RightX() const;
    double ColumnPosition(double x) const;
    void OpenValueAt();
    void OpenTable();
    // The x the dialogs start from: the trace's, else where the menu was opened.
    QString StartingX() const;

    ImageCanvas* m_canvas;
    QListWidget* m_list;
    const GraphFunctionSlots& m_functions;
    ZoomSource m_zoom;
    GraphOverlay* m_overlay = nullptr;
    bool m_active = false;
    // "No function to trace" is shown, until Esc or the next trace.
    bool m_notice = false;
    std::optional<QPoint> m_pointer;
    std::optional<Trace> m_trace;
    // The column where the right button opened the menu, or none when opened by the keys.
    std::optional<int> m_menuColumn;
    QString m_description;  // the canvas's own description, given back when the trace ends
    TableSaveFunction m_tableSave = CsvSaveDialog;

    QAction* m_separator = nullptr;
    QAction* m_valueAt = nullptr;
    QAction* m_table = nullptr;
    QMenu* m_goTo = nullptr;
};

}  // namespace abacor
