#include "abacor/script/raster_canvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <utility>
#include <vector>

namespace abacor {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr Rgb kBlack = kPalette[0];
constexpr Rgb kDarkRed = kPalette[4];
constexpr Rgb kWhite = kPalette[15];

using Points = std::vector<std::pair<int, int>>;

int SetPixels(const RasterCanvas& canvas) {
    int count = 0;
    for (int y = 0; y < kCanvasSize; ++y)
        for (int x = 0; x < kCanvasSize; ++x) count += canvas.Pixel(x, y) != RasterCanvas::kWhite;
    return count;
}

void ExpectColour(const RasterCanvas& canvas, const Points& points, Rgb colour) {
    for (const auto& [x, y] : points)
        EXPECT_EQ(canvas.ColourAt(x, y), colour) << "at (" << x << ", " << y << ")";
}

TEST(RasterCanvasTest, DrawsACircleAroundItsCentre) {
    RasterCanvas canvas;
    canvas.Circle(152, 152, 14, kDarkRed);  // what CIRCLE 0,0,10,4 asks for
    ExpectColour(canvas, {{166, 152}, {138, 152}, {152, 138}, {152, 166}}, kDarkRed);
    ExpectColour(canvas, {{152, 152}, {159, 152}, {145, 145}, {168, 152}}, kWhite);
    // About the circumference, 2 pi 14 = 88 pixels: a ring, neither dots nor a disc.
    EXPECT_GT(SetPixels(canvas), 75);
    EXPECT_LT(SetPixels(canvas), 100);
    canvas.Clear();
    EXPECT_EQ(SetPixels(canvas), 0);
}

// A small circle looks round: every pixel of the ring lies on the circle as closely as whole
// pixels can, and the ring passes every direction, with no corner cut by a long chord.
TEST(RasterCanvasTest, DrawsSmallCirclesRound) {
    for (const double radius : {2.8, 4.2, 7.0, 9.8, 14.0, 21.0}) {
        SCOPED_TRACE(radius);
        RasterCanvas canvas;
        canvas.Circle(152, 152, radius, kBlack);
        for (int y = 0; y < kCanvasSize; ++y) {
            for (int x = 0; x < kCanvasSize; ++x) {
                if (canvas.Pixel(x, y) == RasterCanvas::kWhite) continue;
                const double distance = std::hypot(x - 152, y - 152);
                EXPECT_LE(std::abs(distance - radius), 0.71) << "at (" << x << ", " << y << ")";
            }
        }
        for (int step = 0; step < 720; ++step) {
            const double t = 2 * kPi * step / 720;
            const int x = static_cast<int>(std::lround(152 + radius * std::cos(t)));
            const int y = static_cast<int>(std::lround(152 - radius * std::sin(t)));
            bool near = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    near = near || canvas.Pixel(x + dx, y + dy) != RasterCanvas::kWhite;
            EXPECT_TRUE(near) << "no ring pixel near the angle " << t;
        }
    }
}

TEST(RasterCanvasTest, DrawsPixelsLinesAndRectangles) {
    RasterCanvas canvas;
    canvas.SetPixel(153.4, 150.6, kBlack);
    ExpectColour(canvas, {{153, 151}}, kBlack);
    canvas.Line(10, 20, 20, 20, kBlack);
    ExpectColour(canvas, {{10, 20}, {15, 20}, {20, 20}}, kBlack);
    ExpectColour(canvas, {{9, 20}, {21, 20}}, kWhite);
    canvas.Rectangle(40, 40, 44, 44, kBlack);
    ExpectColour(canvas, {{40, 40}, {44, 44}, {42, 40}, {40, 42}}, kBlack);
    ExpectColour(canvas, {{42, 42}}, kWhite);
    canvas.FilledRectangle(62, 63, 60, 60, kDarkRed);  // corners in any order
    ExpectColour(canvas, {{60, 60}, {62, 63}, {61, 62}}, kDarkRed);
    ExpectColour(canvas, {{59, 60}, {63, 60}, {60, 64}}, kWhite);
    EXPECT_EQ(SetPixels(canvas), 1 + 11 + 16 + 12);
}

TEST(RasterCanvasTest, FlattensOrNarrowsAnEllipseByItsAspect) {
    RasterCanvas flat;
    flat.Ellipse(152, 152, 20, 0, 2 * kPi, 0.5, kBlack);
    ExpectColour(flat, {{172, 152}, {132, 152}, {152, 142}, {152, 162}}, kBlack);
    ExpectColour(flat, {{152, 132}, {152, 152}}, kWhite);

    RasterCanvas narrow;
    narrow.Ellipse(152, 152, 20, 0, 2 * kPi, 2, kBlack);
    ExpectColour(narrow, {{152, 132}, {152, 172}, {162, 152}, {142, 152}}, kBlack);
    ExpectColour(narrow, {{172, 152}, {152, 152}}, kWhite);
}

TEST(RasterCanvasTest, DrawsArcsCounterClockwiseWithRadiusLinesForNegativeEnds) {
    RasterCanvas quarter;
    quarter.Ellipse(152, 152, 20, 0, kPi / 2, 1, kBlack);  // from the right to the top
    ExpectColour(quarter, {{172, 152}, {152, 132}, {166, 138}}, kBlack);
    ExpectColour(quarter, {{132, 152}, {152, 172}, {160, 152}, {152, 152}}, kWhite);

    // From the left round the bottom and the right to the top, both ends joined to the centre.
    RasterCanvas pie;
    pie.Ellipse(152, 152, 20, -kPi, -kPi / 2, 1, kBlack);
    ExpectColour(pie, {{132, 152}, {152, 172}, {172, 152}, {152, 132}}, kBlack);
    ExpectColour(pie, {{140, 152}, {152, 152}, {152, 140}}, kBlack);  // the radius lines
    ExpectColour(pie, {{138, 138}, {160, 160}}, kWhite);  // the upper left quarter is open

    // An end before the start goes the long way round, through 0.
    RasterCanvas wrapped;
    wrapped.Ellipse(152, 152, 20, 3 * kPi / 2, kPi / 2, 1, kBlack);
    ExpectColour(wrapped, {{172, 152}, {152, 172}, {152, 132}}, kBlack);
    ExpectColour(wrapped, {{132, 152}}, kWhite);
}

TEST(RasterCanvasTest, ClipsShapesOfAnySize) {
    constexpr double kHuge = 1e300;
    constexpr double kInfinite = std::numeric_limits<double>::infinity();
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    RasterCanvas canvas;
    canvas.Line(-kHuge, 100, kHuge, 100, kBlack);
    EXPECT_EQ(SetPixels(canvas), kCanvasSize);
    canvas.FilledRectangle(-kHuge, -kHuge, kHuge, 0, kBlack);
    EXPECT_EQ(SetPixels(canvas), 2 * kCanvasSize);
    canvas.Clear();

    // Nothing drawn for infinite or NaN numbers, nor for shapes far away.
    canvas.Line(kNaN, 0, 10, 10, kBlack);
    canvas.Line(0, 0, kInfinite, 10, kBlack);
    canvas.SetPixel(kNaN, 1, kBlack);
    canvas.Rectangle(0, 0, 10, kInfinite, kBlack);
    canvas.FilledRectangle(kNaN, 0, 10, 10, kBlack);
    canvas.Circle(152, 152, kInfinite, kBlack);
    canvas.Circle(kHuge, kHuge, 10, kBlack);
    canvas.Ellipse(152, 152, 20, kNaN, 1, 1, kBlack);
    canvas.Ellipse(152, 152, 20, 0, 1, kInfinite, kBlack);
    canvas.Circle(152, 152, kHuge, kBlack);  // the whole canvas inside the circle
    EXPECT_EQ(SetPixels(canvas), 0);

    // A circle so large that its visible part is a straight line down the middle.
    canvas.Circle(152 + 1e9, 152, 1e9, kBlack);
    ExpectColour(canvas, {{152, 0}, {152, 152}, {152, 302}}, kBlack);
    EXPECT_EQ(SetPixels(canvas), kCanvasSize);
    canvas.Clear();
    canvas.Ellipse(152, 152 - 1e8, 1e8, 0, 2 * kPi, 1, kBlack);
    ExpectColour(canvas, {{0, 152}, {302, 152}}, kBlack);
    EXPECT_EQ(SetPixels(canvas), kCanvasSize);

    // A radius past 1E16, where the chord step rounds to nothing, takes the most chords.
    canvas.Clear();
    canvas.Circle(152 + 1e17, 152, 1e17, kBlack);
    EXPECT_GT(SetPixels(canvas), 0);
}

}  // namespace
}  // namespace abacor
