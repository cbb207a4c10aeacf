#include "graph_trace.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <algorithm>
#include <cmath>
#include <span>

#include "abacor/engine.h"
#include "abacor/widgets/qt_text.h"
#include "graph_overlay.h"
#include "image_canvas.h"
#include "value_at_dialog.h"

namespace abacor {

namespace {

// The plot's samples run from this many columns left of the centre to as many right of it.
constexpr int kEdgeColumn = 150;
constexpr int kLongStep = 10;
constexpr std::size_t kCurveColours = 7;
// A column is reached again from its own x up to rounding in the last digits.
constexpr double kColumnTolerance = 1e-9;
// How far from the canvas the marker is painted at most, where a value is far beyond it.
constexpr double kFarOff = 1e6;

// A coordinate under the pointer, rounded to as many decimals as tell one pixel from the next
// at this zoom (a pixel is 1 / |zoom| units, so a decimal place must be no wider), and written
// as the engine writes numbers.
std::string CoordinateText(double value, double zoom) {
    const double pixel = 1 / std::abs(zoom);
    int decimals = 0;
    while (decimals < 15 && std::pow(10.0, -decimals) > pixel) ++decimals;
    const double scale = std::pow(10.0, decimals);
    double rounded = std::round(value * scale) / scale;
    if (rounded == 0) rounded = 0;  // never "-0"
    return NumberText(rounded);
}

QString KindName(GraphPointKind kind) {
    switch (kind) {
    case GraphPointKind::Zero: return QStringLiteral("zero");
    case GraphPointKind::Minimum: return QStringLiteral("minimum");
    case GraphPointKind::Maximum: return QStringLiteral("maximum");
    case GraphPointKind::Intersection: return QStringLiteral("intersection");
    }
    return {};
}

}  // namespace

GraphTrace::GraphTrace(ImageCanvas* canvas, QListWidget* list, const GraphFunctionSlots& functions,
                       ZoomSource zoom, QObject* owner)
    : QObject(owner),
      m_canvas(canvas),
      m_list(list),
      m_functions(functions),
      m_zoom(std::move(zoom)),
      m_overlay(new GraphOverlay(canvas)) {
    m_description = canvas->accessibleDescription();
    // The coordinates follow the pointer without a button held.
    canvas->setMouseTracking(true);
    canvas->installEventFilter(this);
    CreateMenuEntries();
    SetActive(false);
}

void GraphTrace::CreateMenuEntries() {
    QMenu* menu = m_canvas->ContextMenu();
    m_separator = menu->addSeparator();
    m_valueAt = menu->addAction(tr("Value at &x…"), this, &GraphTrace::OpenValueAt);
    m_valueAt->setObjectName("valueAtX");
    m_table = menu->addAction(tr("&Table of values…"), this, &GraphTrace::OpenTable);
    m_table->setObjectName("tableOfValues");
    m_goTo = menu->addMenu(tr("&Go to"));
    m_goTo->setObjectName("goTo");
    m_goTo->setAccessibleName(tr("Go to a point"));
    m_goTo->menuAction()->setObjectName("goToMenu");

    struct Entry {
        const char* name;
        const char* text;
        Snap snap;
        bool right;
        Qt::Key key;
    };
    static constexpr Entry kEntries[] = {
        {"zeroRight", "&Zero to the right", Snap::Zero, true, Qt::Key_Z},
        {"zeroLeft", "Zer&o to the left", Snap::Zero, false, Qt::Key_Z},
        {"extremumRight", "&Extremum to the right", Snap::Extremum, true, Qt::Key_M},
        {"extremumLeft", "E&xtremum to the left", Snap::Extremum, false, Qt::Key_M},
        {"intersectionRight", "&Intersection to the right", Snap::Intersection, true, Qt::Key_I},
        {"intersectionLeft", "I&ntersection to the left", Snap::Intersection, false, Qt::Key_I},
    };
    for (const Entry& entry : kEntries) {
        // The keys work on the focused canvas (the event filter); the menu only names them, after
        // a tab, where a menu shows a shortcut.
        const QKeySequence keys =
            entry.right ? QKeySequence(entry.key) : QKeySequence(Qt::SHIFT | entry.key);
        QAction* action =
            m_goTo->addAction(tr(entry.text) + '\t' + keys.toString(QKeySequence::NativeText));
        action->setObjectName(entry.name);
        connect(action, &QAction::triggered, this, [this, entry] {
            // From the menu the trace starts where the menu was opened.
            if (!Start(m_menuColumn.value_or(0))) return;
            SnapTo(entry.snap, entry.right);
        });
    }
    connect(menu, &QMenu::aboutToShow, this, &GraphTrace::UpdateMenu);
}

void GraphTrace::UpdateMenu() {
    const bool any = std::any_of(
        m_functions.begin(), m_functions.end(), [](const std::string& f) { return !f.empty(); });
    m_valueAt->setEnabled(any);
    m_table->setEnabled(any);
    m_goTo->setEnabled(any);
}

void GraphTrace::SetActive(bool active) {
    m_active = active;
    for (QAction* action : {m_separator, m_valueAt, m_table, m_goTo->menuAction()})
        action->setVisible(active);
    if (active) return;
    End();
    m_pointer.reset();
    m_overlay->SetPointer(std::nullopt, {});
}

void GraphTrace::Replotted() {
    if (!m_active) return;
    if (m_pointer) ShowPointer(m_pointer);
    if (!m_trace) return;
    if (m_functions[static_cast<std::size_t>(m_trace->slot)].empty()) {
        End();
        return;
    }
    // Where the new zoom leaves the trace's x out of view, the trace comes to the nearest edge.
    const double x = std::clamp(m_trace->x, LeftX(), RightX());
    MoveTo(m_trace->slot, x == m_trace->x ? x : std::round(ColumnPosition(x)) / m_zoom());
}

double GraphTrace::LeftX() const {
    const double zoom = m_zoom();
    return std::min(-kEdgeColumn / zoom, kEdgeColumn / zoom);
}

double GraphTrace::RightX() const {
    const double zoom = m_zoom();
    return std::max(-kEdgeColumn / zoom, kEdgeColumn / zoom);
}

double GraphTrace::ColumnPosition(double x) const {
    const double position = x * static_cast<double>(m_zoom());
    // The x of a column gives that column back, whatever its last bits.
    const double nearest = std::round(position);
    return std::abs(position - nearest) < kColumnTolerance ? nearest : position;
}

bool GraphTrace::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_canvas || !m_active) return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseMove:
        ShowPointer(static_cast<QMouseEvent*>(event)->position().toPoint());
        break;
    case QEvent::Enter: ShowPointer(static_cast<QEnterEvent*>(event)->position().toPoint()); break;
    case QEvent::Leave: ShowPointer(std::nullopt); break;
    case QEvent::ContextMenu: {
        // The menu takes the pointer, which may leave the canvas without a Leave reaching it:
        // the coordinates come back with the next move over the canvas.
        ShowPointer(std::nullopt);
        const auto* menu = static_cast<QContextMenuEvent*>(event);
        if (menu->reason() == QContextMenuEvent::Mouse)
            m_menuColumn =
                std::clamp(menu->pos().x(), 0, kCanvasSize - 1) - static_cast<int>(kCanvasCentre);
        else
            m_menuColumn.reset();
        break;
    }
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers others =
            key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
        if (others != Qt::NoModifier) break;
        const bool shift = key->modifiers().testFlag(Qt::ShiftModifier);
        if (event->type() == QEvent::ShortcutOverride) {
            // The trace's keys are the canvas's while it has the focus, Esc only while there is
            // a trace to end: otherwise it stays the window's key.
            static constexpr int kKeys[] = {Qt::Key_Left,
                                            Qt::Key_Right,
                                            Qt::Key_Up,
                                            Qt::Key_Down,
                                            Qt::Key_Home,
                                            Qt::Key_End,
                                            Qt::Key_Z,
                                            Qt::Key_M,
                                            Qt::Key_I};
            const bool ours = std::ranges::find(kKeys, key->key()) != std::end(kKeys) ||
                              (key->key() == Qt::Key_Escape && (m_trace || m_notice));
            if (ours) {
                event->accept();
                return true;
            }
            break;
        }
        if (HandleKey(key->key(), shift)) return true;
        break;
    }
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

void GraphTrace::ShowPointer(std::optional<QPoint> at) {
    if (at && !m_canvas->rect().contains(*at)) at.reset();
    m_pointer = at;
    if (!at) {
        m_overlay->SetPointer(std::nullopt, {});
        return;
    }
    const double zoom = m_zoom();
    const double x = (at->x() - kCanvasCentre) / zoom;
    const double y = (kCanvasCentre - at->y()) / zoom;
    m_overlay->SetPointer(at,
                          QStringLiteral("x = ") + ToQString(CoordinateText(x, zoom)) +
                              QStringLiteral(", y = ") + ToQString(CoordinateText(y, zoom)));
}

bool GraphTrace::HandleKey(int key, bool shift) {
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right: {
        // The first press puts the marker at x = 0; each further one moves it.
        const bool tracing = m_trace.has_value();
        if (Start(0) && tracing)
            StepColumns((key == Qt::Key_Right ? 1 : -1) * (shift ? kLongStep : 1));
        return true;
    }
    case Qt::Key_Home:
    case Qt::Key_End: {
        const int column = key == Qt::Key_Home ? -kEdgeColumn : kEdgeColumn;
        const bool tracing = m_trace.has_value();
        if (Start(column) && tracing) MoveTo(m_trace->slot, column / static_cast<double>(m_zoom()));
        return true;
    }
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (m_trace) StepFunction(key == Qt::Key_Up ? -1 : 1);
        return m_trace.has_value();
    case Qt::Key_Z:
    case Qt::Key_M:
    case Qt::Key_I: {
        const Snap snap = key == Qt::Key_Z   ? Snap::Zero
                          : key == Qt::Key_M ? Snap::Extremum
                                             : Snap::Intersection;
        if (Start(0)) SnapTo(snap, !shift);
        return true;
    }
    case Qt::Key_Escape:
        if (!m_trace && !m_notice) return false;
        End();
        return true;
    default: return false;
    }
}

int GraphTrace::SelectedSlot() const {
    int row = m_list->currentRow();
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    if (!selected.isEmpty()) row = m_list->row(selected.front());
    row = std::clamp(row, 0, kGraphFunctionCount - 1);
    for (int step = 0; step < kGraphFunctionCount; ++step) {
        const int slot = (row + step) % kGraphFunctionCount;
        if (!m_functions[static_cast<std::size_t>(slot)].empty()) return slot;
    }
    return -1;
}

bool GraphTrace::Start(int column) {
    const int selected = SelectedSlot();
    if (selected < 0) {
        m_trace.reset();
        m_notice = true;
        m_overlay->SetTrace(std::nullopt, {tr("No function to trace")});
        m_canvas->setAccessibleDescription(tr("No function to trace"));
        return false;
    }
    if (m_trace) {
        // A function chosen in the list since is the one traced from here on, at the same x.
        if (selected != m_trace->slot) MoveTo(selected, m_trace->x);
        return true;
    }
    MoveTo(selected, column / static_cast<double>(m_zoom()));
    return true;
}

void GraphTrace::MoveTo(int slot, double x) {
    const GraphValue value = GraphValueAt(m_functions[static_cast<std::size_t>(slot)], x);
    Trace trace;
    trace.slot = slot;
    trace.x = x;
    trace.xText = NumberText(x);
    trace.hasValue = value.has;
    trace.value = value.value;
    trace.valueText = value.text;
    m_trace = std::move(trace);
    m_notice = false;
    ShowTrace();
}

void GraphTrace::StepColumns(int columns) {
    const double position = ColumnPosition(m_trace->x);
    // From between two columns (after a jump to a point) the first step goes to the next column
    // in its direction.
    const double column =
        columns > 0 ? std::floor(position) + columns : std::ceil(position) + columns;
    const double clamped =
        std::clamp(column, static_cast<double>(-kEdgeColumn), static_cast<double>(kEdgeColumn));
    MoveTo(m_trace->slot, clamped / static_cast<double>(m_zoom()));
}

void GraphTrace::StepFunction(int direction) {
    // The next function in the list's order that has a number at this x; one engine call each.
    for (int slot = m_trace->slot + direction; slot >= 0 && slot < kGraphFunctionCount;
         slot += direction) {
        const std::string& function = m_functions[static_cast<std::size_t>(slot)];
        if (function.empty()) continue;
        const GraphValue value = GraphValueAt(function, m_trace->x);
        if (!value.has) continue;
        Trace trace = *m_trace;
        trace.slot = slot;
        trace.hasValue = true;
        trace.value = value.value;
        trace.valueText = value.text;
        trace.note.clear();
        trace.pointKind.clear();
        trace.missed = false;
        m_trace = std::move(trace);
        ShowTrace();
        return;
    }
    m_trace->note = direction < 0 ? tr("No function above with a value here")
                                  : tr("No function below with a value here");
    m_trace->missed = true;
    ShowTrace();
}

void GraphTrace::SnapTo(Snap snap, bool screenRight) {
    // On a mirrored plot the right of the canvas is the smaller x.
    const bool rightwards = screenRight == (m_zoom() > 0);
    const std::span<const std::string> functions(m_functions);
    const int slot = m_trace->slot;
    std::optional<GraphPoint> point;
    if (snap == Snap::Extremum) {
        // The nearer of the next minimum and the next maximum.
        for (const GraphPointKind kind : {GraphPointKind::Minimum, GraphPointKind::Maximum}) {
            const std::optional<GraphPoint> found =
                NextGraphPoint(functions, slot, kind, m_trace->x, rightwards, LeftX(), RightX());
            if (found && (!point || (rightwards ? found->x < point->x : found->x > point->x)))
                point = found;
        }
    } else {
        const GraphPointKind kind =
            snap == Snap::Zero ? GraphPointKind::Zero : GraphPointKind::Intersection;
        point = NextGraphPoint(functions, slot, kind, m_trace->x, rightwards, LeftX(), RightX());
    }
    const QString side = screenRight ? tr("to the right") : tr("to the left");
    if (!point) {
        const QString what = snap == Snap::Zero       ? tr("No zero")
                             : snap == Snap::Extremum ? tr("No minimum or maximum")
                                                      : tr("No intersection");
        m_trace->note = what + ' ' + side;
        m_trace->missed = true;
        ShowTrace();
        return;
    }
    Trace trace;
    trace.slot = slot;
    trace.x = point->x;
    trace.xText = point->xText;
    trace.hasValue = true;
    trace.value = point->y;
    trace.valueText = point->yText;
    QString kind = KindName(point->kind);
    if (point->kind == GraphPointKind::Intersection && point->other >= 0)
        kind += tr(" with ") + ToQString(m_functions[static_cast<std::size_t>(point->other)]);
    trace.note = kind.left(1).toUpper() + kind.mid(1);
    trace.pointKind = kind;
    m_trace = std::move(trace);
    ShowTrace();
}

void GraphTrace::End() {
    m_trace.reset();
    m_notice = false;
    m_overlay->SetTrace(std::nullopt, {});
    m_canvas->setAccessibleDescription(m_description);
}

void GraphTrace::ShowTrace() {
    const Trace& trace = *m_trace;
    const QString function = ToQString(m_functions[static_cast<std::size_t>(trace.slot)]);
    const QString xLine = QStringLiteral("x = ") + ToQString(trace.xText);
    const QString valuePart =
        trace.hasValue ? QStringLiteral(" = ") + ToQString(trace.valueText) : tr(" has no value");
    QStringList lines;
    if (!trace.note.isEmpty()) lines << m_overlay->FitLine(trace.note, {});
    lines << xLine << m_overlay->FitLine(function, valuePart);

    const double zoom = m_zoom();
    const double column = std::clamp(trace.x * zoom, -kFarOff, kFarOff);
    const double row = trace.hasValue ? std::clamp(-trace.value * zoom, -kFarOff, kFarOff) : 0;
    // Pixel (152, 152) is the origin; its centre is half a pixel in.
    const QPointF at(kCanvasCentre + column + 0.5, kCanvasCentre + row + 0.5);
    const Rgb colour = kPalette[static_cast<std::size_t>(trace.slot) % kCurveColours];
    m_overlay->SetTrace(
        GraphOverlay::Marker{at, QColor(colour.red, colour.green, colour.blue), trace.hasValue},
        lines);

    // A screen reader hears each step and each point found: the canvas keeps the focus, and its
    // description changes.
    QString spoken = xLine + QStringLiteral(", ") + function + valuePart;
    if (trace.missed)
        spoken = trace.note + QStringLiteral("; ") + spoken;
    else if (!trace.pointKind.isEmpty())
        spoken += QStringLiteral(" (") + trace.pointKind + ')';
    m_canvas->setAccessibleDescription(spoken);

    // The list shows which function is traced.
    if (m_list->currentRow() != trace.slot) m_list->setCurrentRow(trace.slot);
}

QString GraphTrace::StartingX() const {
    if (m_trace) return ToQString(m_trace->xText);
    if (m_menuColumn) return ToQString(NumberText(*m_menuColumn / static_cast<double>(m_zoom())));
    return QStringLiteral("0");
}

void GraphTrace::OpenValueAt() {
    auto* dialog = new ValueAtDialog(m_canvas->window(), m_functions, StartingX());
    dialog->setWindowModality(Qt::WindowModal);
    dialog->open();
}

void GraphTrace::OpenTable() {
    auto* dialog = new TableOfValuesDialog(m_canvas->window(), m_functions, m_zoom(), m_tableSave);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->open();
}

}  // namespace abacor
