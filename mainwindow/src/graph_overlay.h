#pragma once
// What graph mode shows over its canvas while the user reads values off the plot: the trace's
// marker and a small readout of the numbers, painted on top of the picture and never into its
// pixels, so that the canvas's image, a copy and a saved picture stay the plot alone. The readout
// takes a corner of the canvas that the pointer and the marker leave free. The overlay lets every
// mouse event through to the canvas and tells assistive technology nothing: the trace speaks
// through the canvas's own description, and the coordinates under the pointer are not spoken.

#include <QColor>
#include <QPointF>
#include <QRect>
#include <QStringList>
#include <QWidget>
#include <optional>

namespace abacor {

class GraphOverlay final : public QWidget {
    Q_OBJECT
    // The readout as shown, its lines joined by line feeds, and where it is; for tests.
    Q_PROPERTY(QString text READ Text)
    Q_PROPERTY(QRect readoutRect READ ReadoutRect)
    Q_PROPERTY(bool markerShown READ MarkerShown)

public:
    // The trace's marker: where it is, in canvas pixels (fractions allowed, the centre of pixel
    // (152, 152) being (152.5, 152.5)), and in which colour. Without a value there it waits on
    // the x axis, drawn hollow.
    struct Marker {
        QPointF at;
        QColor colour;
        bool hasValue = true;
    };

    // Covers the whole of `canvas`, under its other children.
    explicit GraphOverlay(QWidget* canvas);

    // The coordinates under the pointer at `at` (widget pixels), or none when it left.
    void SetPointer(std::optional<QPoint> at, const QString& text);
    // The trace's marker and its lines, or none and no lines when the trace ended.
    void SetTrace(std::optional<Marker> marker, const QStringList& lines);

    // `head` shortened in its middle so that `head` + `tail` fits on one line of the readout:
    // a long function text gives way, the number after it never does.
    QString FitLine(const QString& head, const QString& tail) const;

    QString Text() const;
    // Empty while nothing is shown.
    QRect ReadoutRect() const { return m_readout; }
    bool MarkerShown() const { return m_marker.has_value(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The corners the readout may take, in the order it tries them; the top right corner holds
    // the zoom box and its caption.
    enum class Corner { BottomLeft, BottomRight, TopLeft };
    QRect ReadoutAt(Corner corner, QSize size) const;
    // Sizes the readout to its lines and moves it out of the pointer's and the marker's way,
    // keeping its corner while that corner stays free.
    void Arrange();
    void PaintMarker(QPainter& painter) const;
    void PaintReadout(QPainter& painter) const;

    std::optional<QPoint> m_pointer;
    QString m_pointerText;
    std::optional<Marker> m_marker;
    QStringList m_traceLines;
    Corner m_corner = Corner::BottomLeft;
    QRect m_readout;
};

}  // namespace abacor
