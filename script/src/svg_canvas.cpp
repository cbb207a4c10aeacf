#include "abacor/script/svg_canvas.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <utility>

#include "canvas_geometry.h"

namespace abacor {

namespace {

using canvas_geometry::ClipSegment;
using canvas_geometry::Finite;
using canvas_geometry::kHigh;
using canvas_geometry::kLow;

constexpr double kTurn = 2 * std::numbers::pi;
// A shape whose numbers all lie within this distance of the canvas is written as it is; a larger
// one is cut to the canvas first, so that no viewer meets a number it cannot take.
constexpr double kLargest = 1e5;
// An arc cut to the canvas is written as chords that stray at most this far from it, in pixels,
constexpr double kChordError = 0.05;
// and are this many at most, whatever its size.
constexpr int kMaxChords = 1 << 16;

bool Small(std::initializer_list<double> numbers) {
    return std::ranges::all_of(numbers, [](double number) { return std::abs(number) <= kLargest; });
}

// A number of SVG's syntax, to a thousandth: "12.5", "-3", "0".
std::string Number(double value) {
    std::array<char, 64> text{};
    const auto [end, error] =
        std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, 3);
    std::string number(text.data(), error == std::errc() ? end : text.data());
    while (number.ends_with('0')) number.pop_back();
    if (number.ends_with('.')) number.pop_back();
    if (number == "-0" || number.empty()) number = "0";
    return number;
}

// The centre of canvas pixel p is p + 0.5 in the picture's units.
std::string At(double pixel) {
    return Number(pixel + 0.5);
}

std::string Colour(Rgb colour) {
    constexpr std::string_view kDigits = "0123456789abcdef";
    std::string text = "#";
    for (const std::uint8_t part : {colour.red, colour.green, colour.blue}) {
        text += kDigits[part >> 4];
        text += kDigits[part & 0xf];
    }
    return text;
}

std::string Stroke(Rgb colour) {
    return " stroke=\"" + Colour(colour) + "\"/>";
}

// Whether the box from (left, top) to (right, bottom) misses the canvas.
bool Misses(double left, double top, double right, double bottom) {
    return right < kLow || left > kHigh || bottom < kLow || top > kHigh;
}

// The square of pixel (x, y); nothing for a pixel off the canvas.
std::string PixelSquare(double x, double y, Rgb colour) {
    const double column = std::round(x);
    const double row = std::round(y);
    if (column < 0 || row < 0 || column >= kCanvasSize || row >= kCanvasSize) return {};
    return "<rect x=\"" + Number(column) + "\" y=\"" + Number(row) +
           "\" width=\"1\" height=\"1\" fill=\"" + Colour(colour) + "\"/>";
}

// Chords of an arc joined into polylines: a chord that starts where the last one ended continues
// its line, any other starts a new one.
class Polylines {
public:
    Polylines(std::vector<std::string>& shapes, Rgb colour) : m_shapes(shapes), m_colour(colour) {}
    Polylines(const Polylines&) = delete;
    Polylines& operator=(const Polylines&) = delete;
    ~Polylines() { Flush(); }

    void Chord(double x1, double y1, double x2, double y2) {
        if (!ClipSegment(x1, y1, x2, y2)) {
            Flush();
            return;
        }
        const std::string from = At(x1) + "," + At(y1);
        if (from != m_last) {
            Flush();
            m_points = from;
        }
        m_last = At(x2) + "," + At(y2);
        m_points += " " + m_last;
        ++m_count;
    }

private:
    void Flush() {
        if (m_count > 0)
            m_shapes.push_back("<polyline points=\"" + m_points + "\"" + Stroke(m_colour));
        m_points.clear();
        m_last.clear();
        m_count = 0;
    }

    std::vector<std::string>& m_shapes;
    Rgb m_colour;
    std::string m_points;
    std::string m_last;
    int m_count = 0;
};

}  // namespace

bool SvgCanvas::Clear() {
    m_shapes.clear();
    return true;
}

void SvgCanvas::SetPixel(double x, double y, Rgb colour) {
    if (!Finite({x, y})) return;
    std::string square = PixelSquare(x, y, colour);
    if (!square.empty()) m_shapes.push_back(std::move(square));
}

void SvgCanvas::AddSegment(double x1, double y1, double x2, double y2, Rgb colour) {
    if (!Finite({x1, y1, x2, y2}) || !ClipSegment(x1, y1, x2, y2)) return;
    // A line of no length is its one pixel; viewers differ on how they cap it.
    if (std::round(x1) == std::round(x2) && std::round(y1) == std::round(y2) &&
        std::abs(x1 - x2) < 0.5 && std::abs(y1 - y2) < 0.5) {
        SetPixel(x1, y1, colour);
        return;
    }
    m_shapes.push_back("<line x1=\"" + At(x1) + "\" y1=\"" + At(y1) + "\" x2=\"" + At(x2) +
                       "\" y2=\"" + At(y2) + "\"" + Stroke(colour));
}

void SvgCanvas::Line(double x1, double y1, double x2, double y2, Rgb colour) {
    AddSegment(x1, y1, x2, y2, colour);
}

void SvgCanvas::Rectangle(double x1, double y1, double x2, double y2, Rgb colour) {
    if (!Finite({x1, y1, x2, y2})) return;
    const double left = std::min(x1, x2);
    const double right = std::max(x1, x2);
    const double top = std::min(y1, y2);
    const double bottom = std::max(y1, y2);
    if (Misses(left, top, right, bottom)) return;
    if (Small({x1, y1, x2, y2}) && right > left && bottom > top) {
        m_shapes.push_back("<rect x=\"" + At(left) + "\" y=\"" + At(top) + "\" width=\"" +
                           Number(right - left) + "\" height=\"" + Number(bottom - top) + "\"" +
                           Stroke(colour));
        return;
    }
    AddSegment(x1, y1, x2, y1, colour);
    AddSegment(x2, y1, x2, y2, colour);
    AddSegment(x2, y2, x1, y2, colour);
    AddSegment(x1, y2, x1, y1, colour);
}

void SvgCanvas::FilledRectangle(double x1, double y1, double x2, double y2, Rgb colour) {
    if (!Finite({x1, y1, x2, y2})) return;
    // The pixels from one corner to the other, both included; only the part on the canvas.
    const double left = std::max(kLow, std::min(x1, x2));
    const double right = std::min(kHigh, std::max(x1, x2));
    const double top = std::max(kLow, std::min(y1, y2));
    const double bottom = std::min(kHigh, std::max(y1, y2));
    if (left > right || top > bottom) return;
    m_shapes.push_back("<rect x=\"" + Number(left) + "\" y=\"" + Number(top) + "\" width=\"" +
                       Number(right - left + 1) + "\" height=\"" + Number(bottom - top + 1) +
                       "\" fill=\"" + Colour(colour) + "\"/>");
}

void SvgCanvas::Circle(double x, double y, double radius, Rgb colour) {
    if (!Finite({x, y, radius})) return;
    AddArc(x, y, std::abs(radius), std::abs(radius), 0, kTurn, colour);
}

void SvgCanvas::Ellipse(double x, double y, double radius, double start, double end, double aspect,
                        Rgb colour) {
    if (!Finite({x, y, radius, start, end, aspect})) return;
    const canvas_geometry::EllipseArc arc =
        canvas_geometry::ArcOfEllipse(radius, start, end, aspect);
    const auto radiusTo = [&](double t) {
        AddSegment(x, y, x + arc.horizontal * std::cos(t), y - arc.vertical * std::sin(t), colour);
    };
    if (arc.radiusAtStart) radiusTo(arc.from);
    if (arc.radiusAtEnd) radiusTo(arc.endAngle);
    AddArc(x, y, arc.horizontal, arc.vertical, arc.from, arc.to, colour);
}

// The arc (x + horizontal cos t, y - vertical sin t) for t from `from` to `to`, a whole turn being
// the whole ellipse.
void SvgCanvas::AddArc(double x, double y, double horizontal, double vertical, double from,
                       double to, Rgb colour) {
    if (Misses(x - horizontal, y - vertical, x + horizontal, y + vertical)) return;
    if (horizontal == 0 && vertical == 0) {
        SetPixel(x, y, colour);
        return;
    }
    // An ellipse whose outline passes round the whole canvas shows nothing of it.
    const bool surrounds =
        std::ranges::all_of(std::to_array<std::pair<double, double>>(
                                {{kLow, kLow}, {kLow, kHigh}, {kHigh, kLow}, {kHigh, kHigh}}),
                            [&](const std::pair<double, double>& corner) {
                                const double dx = (corner.first - x) / horizontal;
                                const double dy = (corner.second - y) / vertical;
                                return dx * dx + dy * dy < 1 - 1e-9;
                            });
    if (surrounds && to - from >= kTurn) return;
    if (horizontal == 0 || vertical == 0 || !Small({x, y, horizontal, vertical})) {
        AddChords(x, y, horizontal, vertical, from, to, colour);
        return;
    }
    if (to - from >= kTurn) {
        if (horizontal == vertical)
            m_shapes.push_back("<circle cx=\"" + At(x) + "\" cy=\"" + At(y) + "\" r=\"" +
                               Number(horizontal) + "\"" + Stroke(colour));
        else
            m_shapes.push_back("<ellipse cx=\"" + At(x) + "\" cy=\"" + At(y) + "\" rx=\"" +
                               Number(horizontal) + "\" ry=\"" + Number(vertical) + "\"" +
                               Stroke(colour));
        return;
    }
    // Counter-clockwise on the screen, y growing downwards, is SVG's negative sweep.
    const bool large = to - from > std::numbers::pi;
    m_shapes.push_back("<path d=\"M" + At(x + horizontal * std::cos(from)) + "," +
                       At(y - vertical * std::sin(from)) + " A" + Number(horizontal) + "," +
                       Number(vertical) + " 0 " + (large ? "1" : "0") + ",0 " +
                       At(x + horizontal * std::cos(to)) + "," + At(y - vertical * std::sin(to)) +
                       "\"" + Stroke(colour));
}

// An arc too large, or too flat, for SVG's own shapes, as chords cut to the canvas. Where the
// centre lies off the canvas and the ellipse is large, only the stretch of t that passes the
// canvas gets chords: seen from the centre in the ellipse's own unit-circle space, the canvas
// corners span less than half a turn.
void SvgCanvas::AddChords(double x, double y, double horizontal, double vertical, double from,
                          double to, Rgb colour) {
    const double longer = std::max(horizontal, vertical);
    Polylines lines(m_shapes, colour);
    const auto trace = [&](double low, double high) {
        const double step =
            longer > kChordError ? 2 * std::acos(1 - kChordError / longer) : kTurn / 8;
        const double wanted = std::ceil((high - low) / step);
        const int chords = wanted < kMaxChords ? std::max(8, static_cast<int>(wanted)) : kMaxChords;
        const auto at = [&](double t) {
            return std::pair{x + horizontal * std::cos(t), y - vertical * std::sin(t)};
        };
        auto [lastX, lastY] = at(low);
        for (int i = 1; i <= chords; ++i) {
            const auto [nextX, nextY] = at(i == chords ? high : low + (high - low) * i / chords);
            lines.Chord(lastX, lastY, nextX, nextY);
            lastX = nextX;
            lastY = nextY;
        }
    };

    const double unitX0 = horizontal > 0 ? (kLow - x) / horizontal : 0;
    const double unitX1 = horizontal > 0 ? (kHigh - x) / horizontal : 0;
    const double unitY0 = vertical > 0 ? -(kHigh - y) / vertical : 0;
    const double unitY1 = vertical > 0 ? -(kLow - y) / vertical : 0;
    const bool centreOutside =
        horizontal > 0 && vertical > 0 && (unitX0 > 0 || unitX1 < 0 || unitY0 > 0 || unitY1 < 0);
    if (!centreOutside || longer <= kCanvasSize) {
        trace(from, to);
        return;
    }
    const double middle = std::atan2((unitY0 + unitY1) / 2, (unitX0 + unitX1) / 2);
    double low = 0;
    double high = 0;
    for (const double cx : {unitX0, unitX1}) {
        for (const double cy : {unitY0, unitY1}) {
            const double offset = std::remainder(std::atan2(cy, cx) - middle, kTurn);
            low = std::min(low, offset);
            high = std::max(high, offset);
        }
    }
    // The part of [from, to] within [middle + low, middle + high], on any turn.
    const double windowFrom = middle + low;
    const double windowTo = middle + high;
    const double shift = std::floor((from - windowFrom) / kTurn) * kTurn;
    for (double base = windowFrom + shift; base < to; base += kTurn) {
        const double clippedFrom = std::max(from, base);
        const double clippedTo = std::min(to, base + (windowTo - windowFrom));
        if (clippedFrom < clippedTo) trace(clippedFrom, clippedTo);
    }
}

std::string SvgCanvas::Svg() const {
    const std::string size = std::to_string(kCanvasSize);
    std::string svg =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
        size + "\" height=\"" + size + "\" viewBox=\"0 0 " + size + " " + size +
        "\">\n"
        "<rect width=\"" +
        size + "\" height=\"" + size +
        "\" fill=\"#ffffff\"/>\n"
        // Outlines one pixel wide whose ends cover their end pixels, as the pixel canvas draws.
        "<g fill=\"none\" stroke-width=\"1\" stroke-linecap=\"square\">\n";
    for (const std::string& shape : m_shapes) svg.append(shape).append("\n");
    svg += "</g>\n</svg>\n";
    return svg;
}

}  // namespace abacor
