/*
 * Draws the program's pictures with QPainter. An abacus frame in an accent colour is painted alone
 * at several sizes for the program icon and beside the word in the logo. A small status icon shows
 * either all well or errors. The logo and status pixmaps are made at the screen's pixel density
 * and painted in logical pixels.
 */
#include "abacor/widgets/pictures.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace abacor {

void PaintBeadFrame(QPainter& painter, const QRectF& area, const QColor& accent) {
    painter.setRenderHint(QPainter::Antialiasing);
    // A sixteenth of the height, at least 1: a height of 32 gives a pen of 2, one of 16 a pen of
    // 1.
    const qreal pen = std::max<qreal>(1.0, area.height() / 16);
    painter.setPen(QPen(accent.darker(140), pen));
    painter.setBrush(Qt::white);
    // Inset by half the pen so the whole stroke stays inside the area; the corners round by twice
    // the pen.
    painter.drawRoundedRect(area.adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2), pen * 2, pen * 2);
    const int rods = 3;
    // Two pens of room at top and bottom; each of the three rods gets a band of inner / 3, and a
    // bead is inner / 4.8 wide. Height 32 gives inner 24 and beads of 5.
    const qreal inner = area.height() - 4 * pen;
    const qreal bead = inner / (rods * 1.6);
    for (int rod = 0; rod < rods; ++rod) {
        // The middle of the rod's band: with height 32, rod 0 lies at top + 4 + 4 = top + 8.
        const qreal y = area.top() + 2 * pen + inner * (rod + 0.5) / rods;
        painter.setPen(QPen(accent.darker(160), std::max<qreal>(1.0, pen / 2)));
        painter.drawLine(QPointF(area.left() + 2 * pen, y), QPointF(area.right() - 2 * pen, y));
        painter.setPen(Qt::NoPen);
        // A few beads pushed to the left, the rest to the right, different on every rod.
        const int left = (rod * 2 + 1) % 4 + 1;
        // Beads before `left` are spaced from the left edge, the others counted back from the
        // right edge, 1.05 beads apart; rods 0, 1 and 2 get 2, 4 and 2 beads on the left.
        for (int b = 0; b < 5; ++b) {
            const qreal x = b < left ? area.left() + 2.5 * pen + b * bead * 1.05
                                     : area.right() - 2.5 * pen - (5 - b) * bead * 1.05;
            // Beads on the left take the accent, those on the right a lighter one.
            painter.setBrush(b < left ? accent : accent.lighter(150));
            painter.drawEllipse(QRectF(x, y - bead / 2, bead, bead));
        }
    }
}

namespace {

// A pixmap of `size` logical pixels at `devicePixelRatio`, filled with `background`, that is
// painted in logical coordinates.
QPixmap DensePixmap(QSize size, qreal devicePixelRatio, const QColor& background) {
    // A ratio of zero or less is taken as 1.
    const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    QPixmap pixmap(
        QSize(qRound(size.width() * ratio), qRound(size.height() * ratio)).expandedTo({1, 1}));
    // With the ratio set, the painter works in logical pixels.
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(background);
    return pixmap;
}

}  // namespace

QPixmap LogoPixmap(const QColor& accent, QSize size, qreal devicePixelRatio) {
    const int height = size.height();
    QPixmap pixmap = DensePixmap(size, devicePixelRatio, Qt::white);
    QPainter painter(&pixmap);
    // A square of side height - 2 at the left, one pixel in from the edge.
    PaintBeadFrame(painter, QRectF(1, 1, height - 2, height - 2), accent);
    // Starts 2 pixels right of the frame and leaves 2 at the right edge.
    const QRectF textArea(height + 2, 0, size.width() - height - 4, height);
    QFont font("DejaVu Sans");
    font.setBold(true);
    // Two fifths of the height, at least 8: a height of 40 gives 16 pixels.
    font.setPixelSize(std::max(8, height * 2 / 5));
    // The word shrinks to the room beside the frame and is left out where there is none.
    while (font.pixelSize() > 7 &&
           QFontMetricsF(font).horizontalAdvance("Abacor") > textArea.width())
        font.setPixelSize(font.pixelSize() - 1);
    // The loop stops at 7 pixels, where the word may still be too wide.
    if (QFontMetricsF(font).horizontalAdvance("Abacor") <= textArea.width()) {
        painter.setFont(font);
        painter.setPen(accent.darker(130));
        painter.drawText(textArea, Qt::AlignVCenter | Qt::AlignLeft, "Abacor");
    }
    return pixmap;
}

QIcon ProgramIcon(const QColor& accent) {
    QIcon icon;
    // Each size is painted whole, not scaled, and QIcon picks among them; the transparent fill
    // shows through outside the rounded frame.
    for (const int size : {16, 32, 48, 64, 128}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        PaintBeadFrame(painter, QRectF(0, 0, size, size), accent);
        // Painting ends before the pixmap is handed to the icon.
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

// A small window with a title bar. All well: it shows a term, and a pencil leans on it. Errors
// logged: it shows the word "Error" in red, with a red mark at its corner.
QPixmap StatusIcon(bool errors, qreal devicePixelRatio) {
    const int size = 32;
    QPixmap pixmap = DensePixmap(QSize(size, size), devicePixelRatio, Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    // The window's border; a 4 pixel strip inside its top is the title bar.
    const QRectF frame(1.5, 3.5, 25, 20);
    painter.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(frame, 2, 2);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x1f, 0x5f, 0xaf));
    painter.drawRect(QRectF(frame.left() + 0.5, frame.top() + 0.5, frame.width() - 1, 4));

    QFont font("DejaVu Sans");
    // The error word is smaller and bold.
    font.setPixelSize(errors ? 7 : 8);
    font.setBold(errors);
    painter.setFont(font);
    painter.setPen(errors ? QColor(0xc0, 0x20, 0x20) : Qt::black);
    const QRectF text(frame.left() + 1, frame.top() + 5, frame.width() - 2, frame.height() - 6);
    painter.drawText(text, Qt::AlignCenter, errors ? "Error" : "1+2");

    if (errors) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0xd0, 0x20, 0x20));
        // A 13 pixel red disc at the lower right, overlapping the frame, with a white stroke and
        // dot above one another on it.
        painter.drawEllipse(QRectF(18, 18, 13, 13));
        painter.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(24.5, 21), QPointF(24.5, 25.5));
        painter.drawPoint(QPointF(24.5, 28.3));
    } else {
        // The pencil from the lower right towards the term: body, wooden cone, lead.
        painter.save();
        // From here the x axis runs along the pencil: the body from 0 to 11, a pink end beyond it,
        // the cone and lead at negative x.
        painter.translate(19, 26);
        painter.rotate(-45);
        painter.setPen(QPen(QColor(0x60, 0x48, 0x10), 0.8));
        painter.setBrush(QColor(0xf0, 0xc0, 0x20));
        painter.drawRect(QRectF(0, -2, 11, 4));
        painter.setBrush(QColor(0xe0, 0x90, 0x90));
        painter.drawRect(QRectF(11, -2, 2.5, 4));
        QPainterPath cone;
        cone.moveTo(0, -2);
        cone.lineTo(-4.5, 0);
        cone.lineTo(0, 2);
        cone.closeSubpath();
        painter.setBrush(QColor(0xf0, 0xd8, 0xa8));
        painter.drawPath(cone);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0x30, 0x30, 0x30));
        painter.drawEllipse(QRectF(-5, -0.8, 1.6, 1.6));
        // Undoes the translation and rotation.
        painter.restore();
    }
    return pixmap;
}

}  // namespace abacor
