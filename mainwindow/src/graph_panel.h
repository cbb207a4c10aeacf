#pragma once
// Graph mode on frmMain: the canvas panel ePic(2) with its zoom caption, the zoom box over the
// canvas's top right corner, the 32 functions kept while the program runs and their lines in the
// shared list. Script drawings share the canvas. The plot itself is the core's.

#include <QObject>
#include <QString>

#include "abacor/script/function_plot.h"
#include "abacor/widgets/prompt.h"
#include "table_dialog.h"

class QComboBox;
class QLabel;
class QListWidget;
class QWidget;

namespace abacor {

class GraphTrace;
class ImageCanvas;

class GraphPanel : public QObject {
    Q_OBJECT

public:
    // Creates the canvas, hidden, and the zoom box and caption, hidden, showing "1" and "1 x".
    // The functions are listed in `list` while graph mode is shown; `prompt` asks for a function.
    GraphPanel(QWidget* window, QListWidget* list, PromptFunction prompt);

    // Shows or hides the zoom box and its caption.
    void ShowZoom(bool shown);
    // Shows or hides the canvas, which graph mode and drawing scripts share; it keeps its picture
    // while hidden.
    void ShowCanvas(bool shown);

    // Entering graph mode: every slot's line in its listing form, then the plot.
    void FillList();
    void PlotGraphFunctions();

    // "&Edit" and "&Clear" on a line of the function list.
    void Edit(int slot);
    void Clear(int slot);

    // A choice in the zoom box, or Enter in its text: a new zoom redraws at once; a text that is
    // no zoom is replaced by the zoom in effect.
    void ApplyZoom();
    // The next zoom item, larger (-1) or smaller (1), as the wheel over the canvas asks.
    void StepZoom(int step);

    // Where Table of values… asks for the name of the CSV file it saves.
    void SetTableSaveDialog(TableSaveFunction dialog);

    const GraphFunctionSlots& GraphFunctions() const { return m_functions; }
    float ZoomFactor() const { return m_zoomFactor; }

    ImageCanvas* ePic2 = nullptr;  // the canvas
    QLabel* eLabel2 = nullptr;
    QComboBox* eZoom = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetLine(int slot, const std::string& text);
    // The zoom caption for the zoom factor, wide enough for its text.
    void ShowZoomCaption();

    QListWidget* m_list;
    PromptFunction m_prompt;
    GraphFunctionSlots m_functions;
    float m_zoomFactor = kStartZoomFactor;
    QString m_zoomText = QStringLiteral("1");  // the text of the zoom in effect
    // The coordinates under the pointer, the trace and the dialogs that read values off the plot.
    GraphTrace* m_trace = nullptr;
};

}  // namespace abacor
