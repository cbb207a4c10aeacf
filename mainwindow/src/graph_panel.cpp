#include "graph_panel.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <utility>

#include "abacor/common/text.h"
#include "abacor/script/message_catalogue.h"
#include "abacor/widgets/controls.h"
#include "abacor/widgets/frm_main_layout.h"
#include "abacor/widgets/qt_text.h"
#include "abacor/widgets/wait_cursor.h"
#include "graph_trace.h"
#include "image_canvas.h"

namespace abacor {

GraphPanel::GraphPanel(QWidget* window, QListWidget* list, PromptFunction prompt)
    : QObject(window), m_list(list), m_prompt(std::move(prompt)) {
    ePic2 = new ImageCanvas(window);
    ePic2->setObjectName("ePic(2)");
    PlaceTwips(ePic2, layout::kCanvas);
    ePic2->hide();
    Describe(ePic2,
             "Graph canvas",
             "The plotted functions of the list, or the drawing of a script, 303 pixels square");
    eLabel2 = new QLabel(ePic2);
    eLabel2->setObjectName("eLabel(2)");
    // White, so that no plotted line shows through the caption.
    MakeWhite(eLabel2);
    eLabel2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    eLabel2->setTextFormat(Qt::PlainText);
    eLabel2->hide();
    // The pointer over the caption is still over the plot, whose coordinates it reads.
    eLabel2->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Read by its text, the zoom shown.
    eLabel2->setAccessibleDescription("Zoom caption: canvas units shown per unit of the graph");
    ShowZoomCaption();

    eZoom = new QComboBox(window);
    eZoom->setObjectName("eZoom");
    eZoom->setEditable(true);
    // A zoom typed in is applied, not added to the items, and as typed: "1" is not completed
    // to "10".
    eZoom->setInsertPolicy(QComboBox::NoInsert);
    eZoom->setCompleter(nullptr);
    eZoom->addItems({"20", "10", "4", "2", "1", "1/2", "1/4", "1/10"});
    eZoom->setCurrentText("1");
    PlaceTwips(eZoom, layout::kZoom);
    eZoom->hide();
    Describe(eZoom, "Zoom factor", "Choose or type a factor and press Enter to redraw the graph");
    // A new zoom redraws, so the box changes it by the wheel only while it has the focus: a wheel
    // turned over it in passing changes nothing.
    eZoom->setFocusPolicy(Qt::StrongFocus);
    eZoom->installEventFilter(this);
    ePic2->installEventFilter(this);
    connect(eZoom, &QComboBox::activated, this, &GraphPanel::ApplyZoom);
    connect(eZoom->lineEdit(), &QLineEdit::returnPressed, this, &GraphPanel::ApplyZoom);
    m_trace = new GraphTrace(
        ePic2, m_list, m_functions, [this] { return m_zoomFactor; }, this);
}

void GraphPanel::SetTableSaveDialog(TableSaveFunction dialog) {
    m_trace->SetTableSaveDialog(std::move(dialog));
}

bool GraphPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == eZoom && event->type() == QEvent::Wheel && !eZoom->hasFocus()) return true;
    // The wheel over the box with the focus, and over the plot, steps from the zoom in effect,
    // typed or chosen: towards the user to the next smaller zoom, away to the next larger one. A
    // script's drawing has no zoom.
    if ((watched == ePic2 || watched == eZoom) && event->type() == QEvent::Wheel &&
        eZoom->isVisible()) {
        const QPoint delta = static_cast<QWheelEvent*>(event)->angleDelta();
        const int turn = delta.y() != 0 ? delta.y() : delta.x();
        if (turn != 0) StepZoom(turn > 0 ? -1 : 1);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void GraphPanel::StepZoom(int step) {
    // The items run from the largest zoom to the smallest. From a zoom typed in, the next larger
    // or smaller item is the first beyond it in that direction; a mirrored zoom counts by its
    // size.
    int to = eZoom->findText(m_zoomText);
    if (to >= 0) {
        to += step;
    } else {
        const float size = std::abs(m_zoomFactor);
        const auto sizeOf = [this](int item) {
            return std::abs(ZoomFactorOfText(ToStdString(eZoom->itemText(item))).value_or(0));
        };
        if (step < 0) {
            to = eZoom->count() - 1;
            while (to >= 0 && sizeOf(to) <= size) --to;
        } else {
            to = 0;
            while (to < eZoom->count() && sizeOf(to) >= size) ++to;
        }
    }
    if (to < 0 || to >= eZoom->count()) return;
    eZoom->setCurrentIndex(to);
    ApplyZoom();
}

void GraphPanel::ShowZoom(bool shown) {
    eZoom->setVisible(shown);
    eLabel2->setVisible(shown);
    // Values are read off the plot in graph mode only, never off a script's drawing.
    m_trace->SetActive(shown);
}

void GraphPanel::ShowCanvas(bool shown) {
    ePic2->setVisible(shown);
}

void GraphPanel::FillList() {
    m_list->clear();
    for (int slot = 0; slot < kGraphFunctionCount; ++slot)
        m_list->addItem(
            ToQString(GraphListingLine(slot, m_functions[static_cast<std::size_t>(slot)])));
}

void GraphPanel::PlotGraphFunctions() {
    const WaitCursor busy;
    abacor::PlotGraphFunctions(m_functions, m_zoomFactor, *ePic2);
    m_trace->Replotted();
}

void GraphPanel::SetLine(int slot, const std::string& text) {
    if (QListWidgetItem* item = m_list->item(slot)) item->setText(ToQString(text));
}

void GraphPanel::Edit(int slot) {
    std::string& function = m_functions[static_cast<std::size_t>(slot)];
    const QString answer = m_prompt(ToQString(MessageText(MessageId::EnterFunctionTitle)),
                                    ToQString(MessageText(MessageId::EnterFunctionPrompt)),
                                    ToQString(function));
    // An empty answer is a cancel; blanks only remove the function.
    if (answer.isEmpty()) return;
    function = TrimBlanks(ToStdString(answer));
    SetLine(slot, function.empty() ? GraphClearedLine(slot) : GraphUpdateLine(slot, function));
    PlotGraphFunctions();
}

void GraphPanel::Clear(int slot) {
    m_functions[static_cast<std::size_t>(slot)].clear();
    SetLine(slot, GraphClearedLine(slot));
    PlotGraphFunctions();
}

void GraphPanel::ApplyZoom() {
    const QString text = eZoom->currentText();
    const std::optional<float> factor = ZoomFactorOfText(ToStdString(text));
    // A text that is no zoom leaves the zoom as it is, and the box shows it again.
    if (!factor) {
        // After the box's own handling of the key, which would take the text shown for the
        // item it names.
        QTimer::singleShot(0, eZoom, [this] {
            eZoom->lineEdit()->setText(m_zoomText);
            eZoom->lineEdit()->selectAll();
        });
        return;
    }
    m_zoomText = text;
    // Enter in the box can also count as a choice: the same zoom twice draws the same picture.
    if (*factor == m_zoomFactor) return;
    m_zoomFactor = *factor;
    ShowZoomCaption();
    PlotGraphFunctions();
}

void GraphPanel::ShowZoomCaption() {
    const QString caption = ToQString(ZoomCaption(m_zoomFactor));
    eLabel2->setText(caption);
    // A caption cut short would show a wrong number: the label keeps its right edge and grows to
    // the left as far as its text needs.
    const QRect designed = Pixels(layout::kZoomCaption);
    const int needed = eLabel2->fontMetrics().horizontalAdvance(caption) +
                       eLabel2->contentsMargins().left() + eLabel2->contentsMargins().right() +
                       2 * eLabel2->margin() + 2;
    const int width = std::min(std::max(designed.width(), needed), designed.right() + 1);
    eLabel2->setGeometry(designed.right() + 1 - width, designed.top(), width, designed.height());
}

}  // namespace abacor
