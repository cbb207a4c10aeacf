/*
 * A label that shows a picture drawn on demand by a painter function and placed over the label's
 * own painting by an alignment. The drawn pixmap is cached, keyed by content size and pixel ratio.
 */
#include "abacor/widgets/picture_box.h"

#include <QPainter>
#include <QStyle>
#include <utility>

namespace abacor {

PictureBox::PictureBox(QWidget* parent) : QLabel(parent) {}

void PictureBox::SetPicture(Painter painter, Qt::Alignment alignment) {
    m_painter = std::move(painter);
    m_alignment = alignment;
    // An empty cache makes the next Picture() call draw with the new painter.
    m_cache = QPixmap();
    update();
}

QPixmap PictureBox::Picture() const {
    if (!m_painter) return {};
    const qreal ratio = devicePixelRatioF();
    // Drawn again only when the box's size or its screen's pixel density changed.
    if (m_cache.isNull() || m_cacheRatio != ratio || m_cacheSize != contentsRect().size()) {
        m_cacheSize = contentsRect().size();
        m_cacheRatio = ratio;
        m_cache = m_painter(m_cacheSize, ratio);
    }
    return m_cache;
}

void PictureBox::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    const QPixmap picture = Picture();
    if (picture.isNull()) return;
    QPainter painter(this);
    const QRect place = QStyle::alignedRect(
        layoutDirection(), m_alignment, picture.deviceIndependentSize().toSize(), contentsRect());
    painter.drawPixmap(place.topLeft(), picture);
}

}  // namespace abacor
