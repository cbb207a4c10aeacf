#include "image_canvas.h"

#include <QImage>
#include <QPainter>

namespace abacor {

ImageCanvas::ImageCanvas(QWidget* parent) : QWidget(parent) {
    // Every pixel is painted from the image, so nothing behind it needs drawing first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(kCanvasSize, kCanvasSize);
}

QImage ImageCanvas::Image() const {
    // A view of the pixels without copying them; the caller's copy detaches when it changes.
    return QImage(reinterpret_cast<const uchar*>(m_raster.Pixels()),
                  kCanvasSize,
                  kCanvasSize,
                  kCanvasSize * static_cast<qsizetype>(sizeof(std::uint32_t)),
                  QImage::Format_RGB32);
}

void ImageCanvas::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.drawImage(QRect(0, 0, kCanvasSize, kCanvasSize), Image());
}

// Each drawing asks for a repaint; Qt folds them into one when the window next paints.
bool ImageCanvas::Clear() {
    update();
    return m_raster.Clear();
}
void ImageCanvas::SetPixel(double x, double y, Rgb colour) {
    m_raster.SetPixel(x, y, colour);
    update();
}
void ImageCanvas::Line(double x1, double y1, double x2, double y2, Rgb colour) {
    m_raster.Line(x1, y1, x2, y2, colour);
    update();
}
void ImageCanvas::Rectangle(double x1, double y1, double x2, double y2, Rgb colour) {
    m_raster.Rectangle(x1, y1, x2, y2, colour);
    update();
}
void ImageCanvas::FilledRectangle(double x1, double y1, double x2, double y2, Rgb colour) {
    m_raster.FilledRectangle(x1, y1, x2, y2, colour);
    update();
}
void ImageCanvas::Circle(double x, double y, double radius, Rgb colour) {
    m_raster.Circle(x, y, radius, colour);
    update();
}
void ImageCanvas::Ellipse(double x, double y, double radius, double start, double end,
                          double aspect, Rgb colour) {
    m_raster.Ellipse(x, y, radius, start, end, aspect, colour);
    update();
}

}  // namespace abacor
