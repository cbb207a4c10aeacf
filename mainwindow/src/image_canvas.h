#pragma once
// ePic(2), the canvas on frmMain: the raster canvas's pixels shown as an image. Drawing goes into
// the pixels, never onto the screen, so the picture survives being hidden, covered and uncovered;
// painting only copies the pixels out. On a high-density screen each canvas pixel becomes a block
// of whole device pixels, never a blur, and at a device pixel ratio of 1 the pixels are shown
// exactly as they are. With the focus (a click or the Tab key) the copy key copies the picture.

#include <QWidget>

#include "abacor/script/raster_canvas.h"

namespace abacor {

class ImageCanvas final : public QWidget, public Canvas {
    Q_OBJECT

public:
    explicit ImageCanvas(QWidget* parent);

    // The picture as shown, kCanvasSize pixels square.
    QImage Image() const;
    // The picture as painted at `devicePixelRatio`: each pixel a block of device pixels, by
    // nearest neighbour; the image carries the ratio.
    QImage ImageAt(qreal devicePixelRatio) const;

    bool Clear() override;
    void SetPixel(double x, double y, Rgb colour) override;
    void Line(double x1, double y1, double x2, double y2, Rgb colour) override;
    void Rectangle(double x1, double y1, double x2, double y2, Rgb colour) override;
    void FilledRectangle(double x1, double y1, double x2, double y2, Rgb colour) override;
    void Circle(double x, double y, double radius, Rgb colour) override;
    void Ellipse(double x, double y, double radius, double start, double end, double aspect,
                 Rgb colour) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    // Ctrl+C (the platform's copy key) copies the picture to the clipboard as an image.
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Marks the picture changed, to be scaled anew, and asks for a repaint.
    void Changed();

    RasterCanvas m_raster;
    // The last picture scaled for a high-density screen, valid until the next drawing.
    mutable QImage m_scaled;
    mutable bool m_scaledValid = false;
};

}  // namespace abacor
