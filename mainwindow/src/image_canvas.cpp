#include "image_canvas.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QSaveFile>

#include "abacor/script/svg_canvas.h"
#include "abacor/widgets/controls.h"
#include "save_failure.h"
namespace abacor {

ImageCanvas::ImageCanvas(QWidget* parent) : QWidget(parent) {
    // A white panel: the zoom caption on it keeps dark text on a dark desktop too.
    MakeWhite(this);
    resize(kCanvasSize, kCanvasSize);
    // Reached by a click and by the Tab key, so that its picture can be copied.
    setFocusPolicy(Qt::StrongFocus);

    m_menu = new QMenu(this);
    m_menu->setObjectName("canvasMenu");
    m_menu->setAccessibleName("Picture commands");
    QAction* copy = m_menu->addAction(tr("&Copy picture"), this, &ImageCanvas::CopyPicture);
    copy->setObjectName("copyPicture");
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutVisibleInContextMenu(true);
    QAction* save = m_menu->addAction(tr("&Save picture as…"), this, &ImageCanvas::AskAndSave);
    save->setObjectName("savePicture");
}

void ImageCanvas::contextMenuEvent(QContextMenuEvent* event) {
    m_menu->popup(event->globalPos());
    event->accept();
}

void ImageCanvas::CopyPicture() const {
    QGuiApplication::clipboard()->setImage(Image().copy());
}

void ImageCanvas::AskAndSave() {
    const QString path = m_saveDialog(this, true);
    if (path.isEmpty()) return;
    const QString problem = SavePicture(path);
    if (problem.isEmpty()) return;
    ShowSaveFailure(this, tr("Save picture"), path, problem);
}

QByteArray ImageCanvas::SvgText() const {
    SvgCanvas vector;
    m_recording.ReplayInto(vector);
    return QByteArray::fromStdString(vector.Svg());
}

QString ImageCanvas::SavePicture(const QString& path) const {
    // Written beside the file and put in its place at the end: a failed save leaves the file
    // there was as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return file.errorString();
    if (QFileInfo(path).suffix().compare(QStringLiteral("svg"), Qt::CaseInsensitive) == 0) {
        const QByteArray svg = SvgText();
        if (file.write(svg) != svg.size()) return file.errorString();
    } else {
        QImageWriter writer(&file, "png");
        if (!writer.write(Image())) return writer.errorString();
    }
    if (!file.commit()) return file.errorString();
    return {};
}

void ImageCanvas::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        CopyPicture();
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
    return m_drawing.Clear();
}
void ImageCanvas::SetPixel(double x, double y, Rgb colour) {
    m_drawing.SetPixel(x, y, colour);
    Changed();
}
void ImageCanvas::Line(double x1, double y1, double x2, double y2, Rgb colour) {
    m_drawing.Line(x1, y1, x2, y2, colour);
    Changed();
}
void ImageCanvas::Rectangle(double x1, double y1, double x2, double y2, Rgb colour) {
    m_drawing.Rectangle(x1, y1, x2, y2, colour);
    Changed();
}
void ImageCanvas::FilledRectangle(double x1, double y1, double x2, double y2, Rgb colour) {
    m_drawing.FilledRectangle(x1, y1, x2, y2, colour);
    Changed();
}
void ImageCanvas::Circle(double x, double y, double radius, Rgb colour) {
    m_drawing.Circle(x, y, radius, colour);
    Changed();
}
void ImageCanvas::Ellipse(double x, double y, double radius, double start, double end,
                          double aspect, Rgb colour) {
    m_drawing.Ellipse(x, y, radius, start, end, aspect, colour);
    Changed();
}

}  // namespace abacor
