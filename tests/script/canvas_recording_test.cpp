#include "abacor/script/canvas_recording.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <limits>

#include "abacor/script/raster_canvas.h"
#include "abacor/script/svg_canvas.h"

namespace abacor {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// One call of every kind, and the values a script can hand the canvas: far outside it, infinite,
// negative radii and angles.
void Draw(Canvas& canvas) {
    canvas.Clear();
    canvas.SetPixel(153.4, 150.6, kPalette[12]);
    canvas.Line(-1e300, 10, 400, 290, kPalette[1]);
    canvas.Line(0, 0, kInfinity, 5, kPalette[2]);
    canvas.Rectangle(20, 30, 5, 2, kPalette[3]);
    canvas.FilledRectangle(200, 200, 260, 240, kPalette[4]);
    canvas.Circle(152, 152, 14, kPalette[5]);
    canvas.Circle(152, 152, -3, kPalette[6]);
    canvas.Ellipse(100, 200, 40, -0.5, -4, 0.5, kPalette[9]);
    canvas.Ellipse(250, 60, 30, 1, 6, 2, kPalette[13]);
}

// Drawn again from the recording, the picture is the one drawn directly, pixel for pixel and
// shape for shape; a clear forgets what came before it.
TEST(CanvasRecordingTest, ReplaysThePictureDrawnOnIt) {
    CanvasRecording recording;
    recording.Line(0, 0, 300, 300, kPalette[0]);  // before the clear: not part of the picture
    Draw(recording);

    RasterCanvas direct;
    Draw(direct);
    RasterCanvas replayed;
    replayed.Line(0, 300, 300, 0, kPalette[8]);  // the replay clears what was there
    recording.ReplayInto(replayed);
    const std::size_t pixels = static_cast<std::size_t>(kCanvasSize) * kCanvasSize;
    EXPECT_TRUE(std::equal(direct.Pixels(), direct.Pixels() + pixels, replayed.Pixels()));

    SvgCanvas directSvg;
    Draw(directSvg);
    SvgCanvas replayedSvg;
    recording.ReplayInto(replayedSvg);
    EXPECT_GT(replayedSvg.ShapeCount(), 0U);
    EXPECT_EQ(replayedSvg.Svg(), directSvg.Svg());

    recording.Clear();
    recording.ReplayInto(replayedSvg);
    EXPECT_EQ(replayedSvg.ShapeCount(), 0U);
}

}  // namespace
}  // namespace abacor
