#pragma once
// What the pixel canvas and the vector canvas share in taking a drawing call: which numbers can be
// drawn at all, the part of a line that shows, and what an ellipse call draws. Both work in canvas
// pixels as the call gives them, which may lie far outside the canvas or be infinite.

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>

#include "abacor/script/canvas.h"

namespace abacor::canvas_geometry {

// Shapes are cut to the canvas widened by this margin, in pixels, so that a line that only
// touches an edge keeps its last pixel, and its cap in a vector picture.
inline constexpr double kMargin = 2;
inline constexpr double kLow = -kMargin;
inline constexpr double kHigh = kCanvasSize - 1 + kMargin;

// A call with an infinite or NaN number draws nothing.
inline bool Finite(std::initializer_list<double> numbers) {
    return std::ranges::all_of(numbers, [](double number) { return std::isfinite(number); });
}

// Cuts the segment to the part inside [kLow, kHigh] in both directions (Cohen-Sutherland). A cut
// end is put exactly on the edge it crosses, so even ends 1E300 pixels away keep the visible
// part where it belongs. False when no part is inside.
inline bool ClipSegment(double& x1, double& y1, double& x2, double& y2) {
    enum : unsigned { kLeft = 1, kRight = 2, kAbove = 4, kBelow = 8 };
    const auto outside = [](double x, double y) {
        unsigned code = 0;
        if (x < kLow) code |= kLeft;
        if (x > kHigh) code |= kRight;
        if (y < kLow) code |= kAbove;
        if (y > kHigh) code |= kBelow;
        return code;
    };
    // The point at which the segment reaches `edge` in the coordinate `from1` -> `from2`, as the
    // matching value of the other coordinate. Halved first, so that no difference overflows.
    const auto across = [](double edge, double from1, double from2, double other1, double other2) {
        const double t = (edge * 0.5 - from1 * 0.5) / (from2 * 0.5 - from1 * 0.5);
        return other1 * (1 - t) + other2 * t;
    };
    unsigned code1 = outside(x1, y1);
    unsigned code2 = outside(x2, y2);
    // Each pass moves one end onto an edge; four edges need at most four passes per end.
    for (int pass = 0; pass < 8; ++pass) {
        if ((code1 | code2) == 0) return true;
        if ((code1 & code2) != 0) return false;
        const bool first = code1 != 0;
        const unsigned code = first ? code1 : code2;
        double x = 0;
        double y = 0;
        if (code & kBelow) {
            x = across(kHigh, y1, y2, x1, x2);
            y = kHigh;
        } else if (code & kAbove) {
            x = across(kLow, y1, y2, x1, x2);
            y = kLow;
        } else if (code & kRight) {
            y = across(kHigh, x1, x2, y1, y2);
            x = kHigh;
        } else {
            y = across(kLow, x1, x2, y1, y2);
            x = kLow;
        }
        if (first) {
            x1 = x;
            y1 = y;
            code1 = outside(x1, y1);
        } else {
            x2 = x;
            y2 = y;
            code2 = outside(x2, y2);
        }
    }
    return (code1 | code2) == 0;
}

// What an ellipse call draws around its centre: an arc of the half-axes `horizontal` and
// `vertical` at the angles t from `from` to `to` (the point (cos t, -sin t) scaled by them), and a
// radius line to each end whose angle was given negative.
struct EllipseArc {
    double horizontal = 0;
    double vertical = 0;
    double from = 0;
    double to = 0;
    double endAngle = 0;  // `to` within the first turn, where the end's radius line points
    bool radiusAtStart = false;
    bool radiusAtEnd = false;
};

inline EllipseArc ArcOfEllipse(double radius, double start, double end, double aspect) {
    constexpr double kTurn = 2 * std::numbers::pi;
    const double r = std::abs(radius);
    const double a = std::abs(aspect);
    EllipseArc arc;
    // Below 1 the ellipse is flattened, from 1 on it is narrowed; the radius is the longer axis.
    arc.horizontal = a < 1 ? r : r / a;
    arc.vertical = a < 1 ? r * a : r;
    // A negative angle marks its end of the arc with a radius line, then counts as positive.
    arc.from = std::fmod(std::abs(start), kTurn);
    arc.endAngle = std::fmod(std::abs(end), kTurn);
    arc.to = arc.endAngle;
    arc.radiusAtStart = start < 0;
    arc.radiusAtEnd = end < 0;
    // Counter-clockwise from `from` to `to`, through 0 when it must; equal ends make the whole
    // ellipse.
    if (arc.to <= arc.from) arc.to += kTurn;
    return arc;
}

}  // namespace abacor::canvas_geometry
