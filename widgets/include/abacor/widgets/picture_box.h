#pragma once
// A picture painted in code, shown in a label. The picture is drawn anew for the device pixel
// ratio it is shown at, so it stays sharp on a high-density screen instead of being blown up
// from its logical size.

#include <QLabel>
#include <QPixmap>
#include <functional>

namespace abacor {

class PictureBox : public QLabel {
    Q_OBJECT

public:
    // Paints the picture for a box of `size` logical pixels at `devicePixelRatio`; the pixmap
    // answered has that ratio set.
    using Painter = std::function<QPixmap(QSize size, qreal devicePixelRatio)>;

    explicit PictureBox(QWidget* parent = nullptr);

    // The painter and where its picture sits in the box.
    void SetPicture(Painter painter, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);

    // The picture as the box shows it now, at the box's device pixel ratio.
    QPixmap Picture() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Painter m_painter;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignVCenter;
    // The last picture and the box size and pixel ratio it was painted for.
    mutable QPixmap m_cache;
    mutable QSize m_cacheSize;
    mutable qreal m_cacheRatio = 0;
};

}  // namespace abacor
