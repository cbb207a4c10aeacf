#pragma once
// ePic(2), the canvas on frmMain: the raster canvas's pixels shown as an image. Drawing goes into
// the pixels, never onto the screen, so the picture survives being hidden, covered and uncovered;
// painting only copies the pixels out. On a high-density screen each canvas pixel becomes a block
// of whole device pixels, never a blur, and at a device pixel ratio of 1 the pixels are shown
// exactly as they are. With the focus (a click or the Tab key) the copy key copies the picture;
// the right button offers Copy picture and Save picture as… (PNG, or SVG: the drawing calls
// recorded beside the pixels, as vector shapes).

#include <QWidget>
#include <functional>

#include "abacor/script/canvas_recording.h"
#include "abacor/script/raster_canvas.h"
#include "abacor/script/tee_canvas.h"
#include "abacor/widgets/prompt.h"

class QMenu;

namespace abacor {

class ImageCanvas final : public QWidget, public Canvas {
    Q_OBJECT

public:
    explicit ImageCanvas(QWidget* parent);

    // The right button's menu, whose actions "Copy picture" and "Save picture as…" act on the
    // picture shown.
    QMenu* ContextMenu() const { return m_menu; }
    // Where Save picture as… asks for the file name.
    void SetSaveDialog(SaveFileFunction dialog) { m_saveDialog = std::move(dialog); }
    // Writes the picture to `path`: SVG for a name ending in .svg, else PNG. Answers the reason
    // it could not, or "".
    QString SavePicture(const QString& path) const;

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
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void CopyPicture() const;
    QByteArray SvgText() const;
    void AskAndSave();
    // Marks the picture changed, to be scaled anew, and asks for a repaint.
    void Changed();

    RasterCanvas m_raster;
    // The same calls, for the picture as vector shapes.
    CanvasRecording m_recording;
    TeeCanvas m_drawing{m_raster, m_recording};
    // The last picture scaled for a high-density screen, valid until the next drawing.
    mutable QImage m_scaled;
    mutable bool m_scaledValid = false;
    QMenu* m_menu = nullptr;
    SaveFileFunction m_saveDialog = PictureSaveDialog;
};

}  // namespace abacor
