#include "abacor/widgets/pictures.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace abacor {

namespace {

// Three rods with beads inside a rounded frame, filling `area`.
void PaintBeadFrame(QPainter& painter, const QRectF& area, const QColor& accent) {
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal pen = std::max<qreal>(1.0, area.height() / 16);
    painter.setPen(QPen(accent.darker(140), pen));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(area.adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2), pen * 2, pen * 2);
    const int rods = 3;
    const qreal inner = area.height() - 4 * pen;
    const qreal bead = inner / (rods * 1.6);
    for (int rod = 0; rod < rods; ++rod) {
        const qreal y = area.top() + 2 * pen + inner * (rod + 0.5) / rods;
        painter.setPen(QPen(accent.darker(160), std::max<qreal>(1.0, pen / 2)));
        painter.drawLine(QPointF(area.left() + 2 * pen, y), QPointF(area.right() - 2 * pen, y));
        painter.setPen(Qt::NoPen);
        // A few beads pushed to the left, the rest to the right, different on every rod.
        const int left = (rod * 2 + 1) % 4 + 1;
        for (int b = 0; b < 5; ++b) {
            const qreal x = b < left ? area.left() + 2.5 * pen + b * bead * 1.05
                                     : area.right() - 2.5 * pen - (5 - b) * bead * 1.05;
            painter.setBrush(b < left ? accent : accent.lighter(150));
            painter.drawEllipse(QRectF(x, y - bead / 2, bead, bead));
        }
    }
}

}  // namespace

QPixmap LogoPixmap(const QColor& accent, QSize size) {
    const int height = size.height();
    QPixmap pixmap(size);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    PaintBeadFrame(painter, QRectF(1, 1, height - 2, height - 2), accent);
    const QRectF textArea(height + 2, 0, size.width() - height - 4, height);
    QFont font("DejaVu Sans");
    font.setBold(true);
    font.setPixelSize(std::max(8, height * 2 / 5));
    // The word shrinks to the room beside the frame and is left out where there is none.
    while (font.pixelSize() > 7 &&
           QFontMetricsF(font).horizontalAdvance("Abacor") > textArea.width())
        font.setPixelSize(font.pixelSize() - 1);
    if (QFontMetricsF(font).horizontalAdvance("Abacor") <= textArea.width()) {
        painter.setFont(font);
        painter.setPen(accent.darker(130));
        painter.drawText(textArea, Qt::AlignVCenter | Qt::AlignLeft, "Abacor");
    }
    return pixmap;
}

QIcon ProgramIcon(const QColor& accent) {
    QIcon icon;
    for (const int size : {16, 32, 48, 64, 128}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        PaintBeadFrame(painter, QRectF(0, 0, size, size), accent);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

QPixmap StatusIcon(bool errors) {
    const int size = 32;
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(errors ? QColor(0xc0, 0x30, 0x30) : QColor(0x30, 0x90, 0x40));
    painter.drawEllipse(QRectF(2, 2, size - 4, size - 4));
    painter.setPen(QPen(Qt::white, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (errors) {
        painter.drawLine(QPointF(11, 11), QPointF(21, 21));
        painter.drawLine(QPointF(21, 11), QPointF(11, 21));
    } else {
        QPainterPath tick;
        tick.moveTo(9, 16.5);
        tick.lineTo(14, 21.5);
        tick.lineTo(23, 11);
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(tick);
    }
    return pixmap;
}

}  // namespace abacor
