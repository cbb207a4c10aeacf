#include "image_canvas.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>

#include "abacor/widgets/controls.h"

namespace abacor {

ImageCanvas::ImageCanvas(QWidget* parent) : QWidget(parent) {
    // A white panel: the zoom caption on it keeps dark text on a dark desktop too.
    MakeWhite(this);
    resize(kCanvasSize, kCanvasSize);
    // Reached by a click and by the Tab key, so that its picture can be copied.
    setFocusPolicy(Qt::StrongFocus);
}

void ImageCanvas::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        QGuiApplication::clipboard()->setImage(Image().copy());
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

QImage ImageCanvas::Image() const {
    // A view of the pixels without copying them; the caller's copy detaches when it changes.
    return QImage(reinterpret_cast<const uchar*>(m_raster.Pixels()),
                  kCanvasSize,
                  kCanvasSize,
                  kCanvasSize * static_cast<qsizetype>(sizeof(std::uint32_t)),
                  QImage::Format_RGB32);
}

QImage ImageCanvas::ImageAt(qreal devicePixelRatio) const {
    if (devicePixelRatio == 1.0) return Image().copy();
    const int side = qRound(kCanvasSize * devicePixelRatio);
    if (!m_scaledValid || m_scaled.width() != side) {
        m_scaled = Image().scaled(side, side, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        m_scaled.setDevicePixelRatio(devicePixelRatio);
        m_scaledValid = true;
    }
    return m_scaled;
}

void ImageCanvas::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const qreal ratio = devicePixelRatioF();
    if (ratio == 1.0) {
        painter.drawImage(QPoint(0, 0), Image());
    } else {
        // Scaled here rather than by the painter, so that no smoothing can blur the pixels and
        // a repaint without a new drawing reuses the scaled picture.
        painter.drawImage(QPoint(0, 0), ImageAt(ratio));
    }
    // The focus shows as a dotted frame over the picture's edge, never drawn into it.
    if (hasFocus()) {
        QPen pen(palette().color(QPalette::Highlight), 1, Qt::DotLine);
        painter.setPen(pen);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

// Each drawing asks for a repaint; Qt folds them into one when the window next paints.
void ImageCanvas::Changed() {
    m_scaledValid = false;
    update();
}

bool ImageCanvas::Clear() {
    Changed();
    return m_raster.Clear();
}
void ImageCanvas::SetPixel(double x, double y, Rgb colour) {
    m_raster.SetPixel(x, y, colour);
    Changed();
}
void ImageCanvas::Line(double x1, double y1, double x2, double y2, Rgb colour) {
    m_raster.Line(x1, y1, x2, y2, colour);
    Changed();
}
void ImageCanvas::Rectangle(double x1, double y1, double x2, double y2, Rgb colour) {
    m_raster.Rectangle(x1, y1, x2, y2, colour);
    Changed();
}
void ImageCanvas::FilledRectangle(double x1, double y1, double x2, double y2, Rgb colour) {
    m_raster.FilledRectangle(x1, y1, x2, y2, colour);
    Changed();
}
void ImageCanvas::Circle(double x, double y, double radius, Rgb colour) {
    m_raster.Circle(x, y, radius, colour);
    Changed();
}
void ImageCanvas::Ellipse(double x, double y, double radius, double start, double end,
                          double aspect, Rgb colour) {
    m_raster.Ellipse(x, y, radius, start, end, aspect, colour);
    Changed();
}

}  // namespace abacor
