#include "graph_overlay.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <array>

namespace abacor {

namespace {

// Between the readout and the canvas's edges, and around its text.
constexpr int kEdgeGap = 4;
constexpr int kPadding = 3;
// The marker's ring.
constexpr qreal kMarkerRadius = 4.5;
// The space the pointer's arrow takes to the right of and below its hot spot, and a little
// around it: the readout never comes into it.
constexpr int kPointerLeft = 6;
constexpr int kPointerTop = 6;
constexpr int kPointerWidth = 26;
constexpr int kPointerHeight = 32;
constexpr int kMarkerClearance = 8;

}  // namespace

GraphOverlay::GraphOverlay(QWidget* canvas) : QWidget(canvas) {
    setObjectName("graphOverlay");
    // Named as every control is, but silent: its numbers change with every move of the pointer,
    // which a screen reader would read out without end; the trace speaks through the canvas.
    setAccessibleName(QStringLiteral("Graph readout"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(canvas->rect());
    lower();
    hide();
}

void GraphOverlay::SetPointer(std::optional<QPoint> at, const QString& text) {
    m_pointer = at;
    m_pointerText = at ? text : QString();
    Arrange();
}

void GraphOverlay::SetTrace(std::optional<Marker> marker, const QStringList& lines) {
    m_marker = marker;
    m_traceLines = lines;
    Arrange();
}

QString GraphOverlay::FitLine(const QString& head, const QString& tail) const {
    const QFontMetrics metrics(font());
    const int room = width() - 2 * (kEdgeGap + kPadding) - metrics.horizontalAdvance(tail);
    return metrics.elidedText(head, Qt::ElideMiddle, std::max(room, 0)) + tail;
}

QString GraphOverlay::Text() const {
    QStringList lines = m_traceLines;
    if (!m_pointerText.isEmpty()) lines << m_pointerText;
    return lines.join('\n');
}

QRect GraphOverlay::ReadoutAt(Corner corner, QSize size) const {
    const int left = corner == Corner::BottomRight ? width() - kEdgeGap - size.width() : kEdgeGap;
    const int top = corner == Corner::TopLeft ? kEdgeGap : height() - kEdgeGap - size.height();
    return {QPoint(left, top), size};
}

void GraphOverlay::Arrange() {
    const QString text = Text();
    if (text.isEmpty() && !m_marker) {
        m_readout = {};
        hide();
        return;
    }
    if (text.isEmpty()) {
        m_readout = {};
    } else {
        const QFontMetrics metrics(font());
        const QStringList lines = text.split('\n');
        int textWidth = 0;
        for (const QString& line : lines)
            textWidth = std::max(textWidth, metrics.horizontalAdvance(line));
        // A thin rule parts the trace's lines from the pointer's.
        const int rule = !m_traceLines.isEmpty() && !m_pointerText.isEmpty() ? kPadding : 0;
        const QSize size(textWidth + 2 * kPadding + 2,
                         static_cast<int>(lines.size()) * metrics.height() + 2 * kPadding + rule);

        std::optional<QRect> pointerArea;
        if (m_pointer)
            pointerArea = QRect(m_pointer->x() - kPointerLeft,
                                m_pointer->y() - kPointerTop,
                                kPointerWidth,
                                kPointerHeight);
        std::optional<QRect> markerArea;
        if (m_marker)
            markerArea =
                QRect(m_marker->at.toPoint(), QSize(1, 1))
                    .adjusted(
                        -kMarkerClearance, -kMarkerClearance, kMarkerClearance, kMarkerClearance);
        const auto freeOfPointer = [&](Corner corner) {
            return !pointerArea || !ReadoutAt(corner, size).intersects(*pointerArea);
        };
        const auto free = [&](Corner corner) {
            return freeOfPointer(corner) &&
                   (!markerArea || !ReadoutAt(corner, size).intersects(*markerArea));
        };
        // The corner in use stays while it is free, so that the readout does not jump about;
        // else the first free one, and failing that the first the pointer leaves free: the
        // pointer matters more than the marker, which shows its numbers in the readout anyway.
        constexpr std::array kCorners = {Corner::BottomLeft, Corner::BottomRight, Corner::TopLeft};
        if (!free(m_corner)) {
            const auto found = std::find_if(kCorners.begin(), kCorners.end(), free);
            if (found != kCorners.end()) {
                m_corner = *found;
            } else {
                const auto open = std::find_if(kCorners.begin(), kCorners.end(), freeOfPointer);
                if (open != kCorners.end()) m_corner = *open;
            }
        }
        m_readout = ReadoutAt(m_corner, size);
    }
    show();
    update();
}

void GraphOverlay::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_marker) PaintMarker(painter);
    if (!m_readout.isEmpty()) PaintReadout(painter);
}

void GraphOverlay::PaintMarker(QPainter& painter) const {
    const Marker& marker = *m_marker;
    // A faint guide through the column read, so the marker is found at a glance.
    QColor guide = marker.colour;
    guide.setAlpha(70);
    painter.setPen(QPen(guide, 1, Qt::DashLine));
    painter.drawLine(QPointF(marker.at.x(), 0), QPointF(marker.at.x(), height()));

    // A value on the canvas's first or last row is on the canvas: its ring shows, cut by the
    // edge; only one beyond it gets the wedge.
    const qreal top = 0;
    const qreal bottom = height() - 1;
    if (marker.hasValue && (marker.at.y() < top || marker.at.y() > bottom)) {
        // Off the canvas above or below: a wedge at the edge points to where the value is.
        const bool above = marker.at.y() < top;
        const qreal edge = above ? 1 : height() - 1;
        const qreal inwards = above ? 7 : -7;
        QPainterPath wedge;
        wedge.moveTo(marker.at.x(), edge);
        wedge.lineTo(marker.at.x() - 5, edge + inwards);
        wedge.lineTo(marker.at.x() + 5, edge + inwards);
        wedge.closeSubpath();
        painter.setPen(QPen(Qt::white, 1));
        painter.setBrush(marker.colour);
        painter.drawPath(wedge);
        return;
    }
    if (marker.hasValue) {
        // A ring with a white edge inside and out stands clear of a curve of any colour.
        painter.setPen(QPen(Qt::white, 4));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(marker.at, kMarkerRadius, kMarkerRadius);
        painter.setPen(QPen(marker.colour, 2));
        painter.drawEllipse(marker.at, kMarkerRadius, kMarkerRadius);
        painter.setPen(Qt::NoPen);
        painter.setBrush(marker.colour);
        painter.drawEllipse(marker.at, 1.2, 1.2);
        return;
    }
    // No number there: a hollow dashed ring waiting on the axis.
    painter.setPen(QPen(Qt::white, 4));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(marker.at, kMarkerRadius, kMarkerRadius);
    painter.setPen(QPen(marker.colour, 1.5, Qt::DotLine));
    painter.drawEllipse(marker.at, kMarkerRadius, kMarkerRadius);
}

void GraphOverlay::PaintReadout(QPainter& painter) const {
    painter.setRenderHint(QPainter::Antialiasing, false);
    // White as the canvas, a little see-through so the plot is not hidden outright, with a grey
    // edge like the axes, so that it reads as lying over the picture rather than in it.
    painter.setPen(QColor(128, 128, 128));
    painter.setBrush(QColor(255, 255, 255, 235));
    painter.drawRect(m_readout.adjusted(0, 0, -1, -1));
    painter.setPen(Qt::black);
    const QFontMetrics metrics(font());
    int y = m_readout.top() + kPadding;
    const int x = m_readout.left() + kPadding + 1;
    for (const QString& line : m_traceLines) {
        painter.drawText(x, y + metrics.ascent(), line);
        y += metrics.height();
    }
    if (m_pointerText.isEmpty()) return;
    if (!m_traceLines.isEmpty()) {
        painter.setPen(QColor(192, 192, 192));
        painter.drawLine(m_readout.left() + 2, y + 1, m_readout.right() - 2, y + 1);
        painter.setPen(Qt::black);
        y += kPadding;
    }
    painter.drawText(x, y + metrics.ascent(), m_pointerText);
}

}  // namespace abacor
