#include "abacor/script/raster_canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "canvas_geometry.h"

namespace abacor {

namespace {

using canvas_geometry::ClipSegment;
using canvas_geometry::Finite;
using canvas_geometry::kHigh;
using canvas_geometry::kLow;

constexpr double kTurn = 2 * std::numbers::pi;
// An arc is traced as chords that stray at most this far from it, in pixels.
constexpr double kChordError = 0.25;
// And are at most this long, in pixels.
constexpr double kChordLength = 1.0;
// Chords of one arc at most, whatever its size: a bound on the work of absurd radii.
constexpr int kMaxChords = 1 << 16;

std::uint32_t Value(Rgb colour) {
    return 0xff000000u | (std::uint32_t{colour.red} << 16) | (std::uint32_t{colour.green} << 8) |
           colour.blue;
}

// Where pixel (x, y), inside the canvas, is kept.
std::size_t Index(int x, int y) {
    return static_cast<std::size_t>(y) * kCanvasSize + static_cast<std::size_t>(x);
}

int Round(double value) {
    return static_cast<int>(std::lround(value));
}

}  // namespace

RasterCanvas::RasterCanvas()
    : m_pixels(static_cast<std::size_t>(kCanvasSize * kCanvasSize), kWhite) {}

bool RasterCanvas::Clear() {
    std::ranges::fill(m_pixels, kWhite);
    return true;
}

std::uint32_t RasterCanvas::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= kCanvasSize || y >= kCanvasSize) return kWhite;
    return m_pixels[Index(x, y)];
}

Rgb RasterCanvas::ColourAt(int x, int y) const {
    const std::uint32_t value = Pixel(x, y);
    return {static_cast<std::uint8_t>(value >> 16),
            static_cast<std::uint8_t>(value >> 8),
            static_cast<std::uint8_t>(value)};
}

void RasterCanvas::Plot(int x, int y, std::uint32_t value) {
    if (x < 0 || y < 0 || x >= kCanvasSize || y >= kCanvasSize) return;
    m_pixels[Index(x, y)] = value;
}

void RasterCanvas::SetPixel(double x, double y, Rgb colour) {
    if (!Finite({x, y}) || x < kLow || x > kHigh || y < kLow || y > kHigh) return;
    Plot(Round(x), Round(y), Value(colour));
}

// Both end pixels are set; the pixels between follow the line (Bresenham).
void RasterCanvas::Segment(double x1, double y1, double x2, double y2, std::uint32_t value) {
    if (!Finite({x1, y1, x2, y2}) || !ClipSegment(x1, y1, x2, y2)) return;
    int x = Round(x1);
    int y = Round(y1);
    const int endX = Round(x2);
    const int endY = Round(y2);
    const int dx = std::abs(endX - x);
    const int dy = -std::abs(endY - y);
    const int stepX = x < endX ? 1 : -1;
    const int stepY = y < endY ? 1 : -1;
    int error = dx + dy;
    for (;;) {
        Plot(x, y, value);
        if (x == endX && y == endY) return;
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += stepX;
        }
        if (twice <= dx) {
            error += dx;
            y += stepY;
        }
    }
}

void RasterCanvas::Line(double x1, double y1, double x2, double y2, Rgb colour) {
    Segment(x1, y1, x2, y2, Value(colour));
}

void RasterCanvas::Rectangle(double x1, double y1, double x2, double y2, Rgb colour) {
    if (!Finite({x1, y1, x2, y2})) return;
    const std::uint32_t value = Value(colour);
    Segment(x1, y1, x2, y1, value);
    Segment(x2, y1, x2, y2, value);
    Segment(x2, y2, x1, y2, value);
    Segment(x1, y2, x1, y1, value);
}

void RasterCanvas::FilledRectangle(double x1, double y1, double x2, double y2, Rgb colour) {
    if (!Finite({x1, y1, x2, y2})) return;
    // Corners are clamped before rounding, so any size fits an int.
    const auto clamp = [](double v) { return Round(std::clamp(v, kLow, kHigh)); };
    const int left = std::max(0, clamp(std::min(x1, x2)));
    const int right = std::min(kCanvasSize - 1, clamp(std::max(x1, x2)));
    const int top = std::max(0, clamp(std::min(y1, y2)));
    const int bottom = std::min(kCanvasSize - 1, clamp(std::max(y1, y2)));
    const std::uint32_t value = Value(colour);
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) Plot(x, y, value);
}

void RasterCanvas::Circle(double x, double y, double radius, Rgb colour) {
    if (!Finite({x, y, radius})) return;
    const double r = std::abs(radius);
    TraceArc(x, y, r, r, 0, kTurn, Value(colour));
}

void RasterCanvas::Ellipse(double x, double y, double radius, double start, double end,
                           double aspect, Rgb colour) {
    if (!Finite({x, y, radius, start, end, aspect})) return;
    const canvas_geometry::EllipseArc arc =
        canvas_geometry::ArcOfEllipse(radius, start, end, aspect);
    const std::uint32_t value = Value(colour);
    const auto radiusTo = [&](double t) {
        Segment(x, y, x + arc.horizontal * std::cos(t), y - arc.vertical * std::sin(t), value);
    };
    if (arc.radiusAtStart) radiusTo(arc.from);
    if (arc.radiusAtEnd) radiusTo(arc.endAngle);
    TraceArc(x, y, arc.horizontal, arc.vertical, arc.from, arc.to, value);
}

// Traces the arc (x + horizontal cos t, y - vertical sin t) for t from `from` to `to` as chords.
void RasterCanvas::TraceArc(double x, double y, double horizontal, double vertical, double from,
                            double to, std::uint32_t value) {
    const double longer = std::max(horizontal, vertical);
    if (!std::isfinite(longer)) return;
    // An ellipse whose bounding box misses the canvas draws nothing.
    if (x + longer < kLow || x - longer > kHigh || y + longer < kLow || y - longer > kHigh) return;

    // Where the whole ellipse is large, only the stretch of t that passes the canvas needs chords:
    // seen from the centre in the ellipse's own unit-circle space, the canvas corners span an
    // angle below half a turn when the centre lies outside the canvas.
    const double unitX0 = (kLow - x) / horizontal;
    const double unitX1 = (kHigh - x) / horizontal;
    const double unitY0 = -(kHigh - y) / vertical;
    const double unitY1 = -(kLow - y) / vertical;
    const bool centreOutside =
        horizontal > 0 && vertical > 0 && (unitX0 > 0 || unitX1 < 0 || unitY0 > 0 || unitY1 < 0);
    if (centreOutside && longer > kCanvasSize) {
        const double middle = std::atan2((unitY0 + unitY1) / 2, (unitX0 + unitX1) / 2);
        double low = 0;
        double high = 0;
        for (const double cx : {unitX0, unitX1}) {
            for (const double cy : {unitY0, unitY1}) {
                // Corner angles relative to the canvas's middle direction, within half a turn.
                double offset = std::atan2(cy, cx) - middle;
                offset = std::remainder(offset, kTurn);
                low = std::min(low, offset);
                high = std::max(high, offset);
            }
        }
        // Keep the part of [from, to] that lies in [middle + low, middle + high], on any turn.
        const double windowFrom = middle + low;
        const double windowTo = middle + high;
        const double shift = std::floor((from - windowFrom) / kTurn) * kTurn;
        for (double base = windowFrom + shift; base < to; base += kTurn) {
            const double clippedFrom = std::max(from, base);
            const double clippedTo = std::min(to, base + (windowTo - windowFrom));
            if (clippedFrom < clippedTo)
                TraceChords(x, y, horizontal, vertical, clippedFrom, clippedTo, value);
        }
        return;
    }
    TraceChords(x, y, horizontal, vertical, from, to, value);
}

// Chords short enough to stray less than kChordError from the arc.
void RasterCanvas::TraceChords(double x, double y, double horizontal, double vertical, double from,
                               double to, std::uint32_t value) {
    const double longer = std::max(horizontal, vertical);
    const auto at = [&](double t) {
        return std::pair{x + horizontal * std::cos(t), y - vertical * std::sin(t)};
    };
    const double step = longer > kChordError ? 2 * std::acos(1 - kChordError / longer) : kTurn / 8;
    // Chords no longer than a pixel as well: on a small circle, chords that only keep close to
    // the arc are few and long, and their rounded ends give it corners.
    // Past about 1E16 the step rounds to 0 and the count to infinity: such a radius takes the
    // most chords, decided before the count becomes an int.
    const double wanted =
        std::max(std::ceil((to - from) / step), std::ceil((to - from) * longer / kChordLength));
    const int chords = wanted < kMaxChords ? std::max(8, static_cast<int>(wanted)) : kMaxChords;
    auto [lastX, lastY] = at(from);
    for (int i = 1; i <= chords; ++i) {
        const double t = i == chords ? to : from + (to - from) * i / chords;
        const auto [nextX, nextY] = at(t);
        Segment(lastX, lastY, nextX, nextY, value);
        lastX = nextX;
        lastY = nextY;
    }
}

}  // namespace abacor
