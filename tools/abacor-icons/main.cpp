// Renders the five program icons for the installation: PNG files in the hicolor sizes and one
// SVG drawing each, all painted by the same code as the icons the windows show.
//   abacor-icons OUTPUT_FOLDER
// writes OUTPUT_FOLDER/<n>x<n>/apps/<id>.png and OUTPUT_FOLDER/scalable/apps/<id>.svg, where
// <id> is the program's desktop entry id. Exits 1, naming the file, when one cannot be written.

#include <QColor>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgGenerator>
#include <cstdio>

#include "abacor/widgets/pictures.h"

namespace {

struct ProgramPicture {
    const char* id;
    const QColor& accent;
};

const ProgramPicture kPrograms[] = {
    {"org.example.abacor.Abacor3", abacor::kAccentFull},
    {"org.example.abacor.Abacor3a", abacor::kAccent3a},
    {"org.example.abacor.Abacor2b", abacor::kAccent2b},
    {"org.example.abacor.Abacor2a", abacor::kAccent2a},
    {"org.example.abacor.Abacor", abacor::kAccent1},
};

// The sizes the desktop's icon theme looks up first; larger screens scale the SVG.
constexpr int kSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

// The SVG is drawn on a 256-unit square, the size of the largest PNG.
constexpr int kDrawingSize = 256;

bool WritePng(const QString& folder, const ProgramPicture& program, int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    abacor::PaintBeadFrame(painter, QRectF(0, 0, size, size), program.accent);
    painter.end();
    const QString subfolder = QString("%1/%2x%2/apps").arg(folder).arg(size);
    return QDir().mkpath(subfolder) &&
           image.save(QString("%1/%2.png").arg(subfolder, program.id), "PNG");
}

bool WriteSvg(const QString& folder, const ProgramPicture& program) {
    const QString subfolder = folder + "/scalable/apps";
    if (!QDir().mkpath(subfolder)) return false;
    QSvgGenerator generator;
    generator.setFileName(QString("%1/%2.svg").arg(subfolder, program.id));
    generator.setSize(QSize(kDrawingSize, kDrawingSize));
    generator.setViewBox(QRect(0, 0, kDrawingSize, kDrawingSize));
    generator.setTitle(program.id);
    QPainter painter;
    if (!painter.begin(&generator)) return false;
    abacor::PaintBeadFrame(painter, QRectF(0, 0, kDrawingSize, kDrawingSize), program.accent);
    return painter.end();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: abacor-icons OUTPUT_FOLDER\n", stderr);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    for (const ProgramPicture& program : kPrograms) {
        for (const int size : kSizes) {
            if (!WritePng(folder, program, size)) {
                std::fprintf(stderr,
                             "abacor-icons: cannot write the %dx%d icon of %s\n",
                             size,
                             size,
                             program.id);
                return 1;
            }
        }
        if (!WriteSvg(folder, program)) {
            std::fprintf(stderr, "abacor-icons: cannot write the SVG icon of %s\n", program.id);
            return 1;
        }
    }
    return 0;
}
