#pragma once
// ePic(2), the canvas on frmMain: the raster canvas's pixels shown as an image. Drawing goes into
// the pixels, never onto the screen, so the picture survives being hidden, covered and uncovered;
// painting only copies the pixels out.

#include <QWidget>

#include "abacor/script/raster_canvas.h"

namespace abacor {

class ImageCanvas final : public QWidget, public Canvas {
    Q_OBJECT

public:
    explicit ImageCanvas(QWidget* parent);

    const RasterCanvas& Raster() const { return m_raster; }
    // The picture as shown, kCanvasSize pixels square.
    QImage Image() const;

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

private:
    RasterCanvas m_raster;
};

}  // namespace abacor
