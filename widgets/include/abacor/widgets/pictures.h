#pragma once
// The programs' own pictures, painted in code: the logo of the bottom panels, the program icons
// and the two status icons of the script panel.

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QRectF>

class QPainter;

namespace abacor {

// Three rods with beads inside a rounded frame, filling `area`: the program icon at any size. The
// icon renderer of the installation paints it into PNG files and an SVG drawing as well.
void PaintBeadFrame(QPainter& painter, const QRectF& area, const QColor& accent);

// An abacus frame with beads and, where there is room, the word "Abacor"; `accent` tells the
// releases apart. `size` is in logical pixels; the pixmap holds `devicePixelRatio` times as many
// and is drawn at that density, so it is sharp on a high-density screen.
QPixmap LogoPixmap(const QColor& accent, QSize size, qreal devicePixelRatio = 1.0);

// The program icon: a bead frame in the release's accent colour.
QIcon ProgramIcon(const QColor& accent);

// The status icons of the script panel, 32 logical pixels square: all well, and errors logged.
QPixmap StatusIcon(bool errors, qreal devicePixelRatio = 1.0);

// Accent colours of the five programs.
inline const QColor kAccentFull{0x1f, 0x5f, 0xaf};
inline const QColor kAccent3a{0x2f, 0x8f, 0x4f};
inline const QColor kAccent2b{0xaf, 0x5f, 0x1f};
inline const QColor kAccent2a{0x8f, 0x3f, 0x8f};
inline const QColor kAccent1{0x6f, 0x6f, 0x6f};

}  // namespace abacor
