#pragma once
// The drawing surface that scripts and the function plot draw on, as the core sees it: a square
// of kCanvasSize pixels that keeps its picture until it is cleared. The window implements it on
// an image; tests and tools record the calls. Coordinates are canvas pixels as doubles, (0, 0) at
// the top left and y growing downwards, exactly as computed: they may lie far outside the canvas
// or be infinite, and clipping them is the implementation's work.

#include <array>
#include <cstdint>

namespace abacor {

inline constexpr int kCanvasSize = 303;
// The canvas's centre pixel in both directions: the origin of script coordinates and the crossing
// point of graph mode's axes.
inline constexpr double kCanvasCentre = 152;

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The sixteen colours a script can name by index: eight dark, then grey and eight bright.
inline constexpr std::array<Rgb, 16> kPalette = {{
    {0, 0, 0},
    {0, 0, 128},
    {0, 128, 0},
    {0, 128, 128},
    {128, 0, 0},
    {128, 0, 128},
    {128, 128, 0},
    {192, 192, 192},
    {128, 128, 128},
    {0, 0, 255},
    {0, 255, 0},
    {0, 255, 255},
    {255, 0, 0},
    {255, 0, 255},
    {255, 255, 0},
    {255, 255, 255},
}};

class Canvas {
public:
    virtual ~Canvas() = default;

    // Paints the whole canvas white. False when the canvas could not be cleared; a script run
    // then stops with an internal error.
    virtual bool Clear() = 0;
    virtual void SetPixel(double x, double y, Rgb colour) = 0;
    virtual void Line(double x1, double y1, double x2, double y2, Rgb colour) = 0;
    // The outline of the rectangle with the corners (x1, y1) and (x2, y2), in any order.
    virtual void Rectangle(double x1, double y1, double x2, double y2, Rgb colour) = 0;
    // The same rectangle, outline and inside in the colour.
    virtual void FilledRectangle(double x1, double y1, double x2, double y2, Rgb colour) = 0;
    virtual void Circle(double x, double y, double radius, Rgb colour) = 0;
    // An ellipse or arc around (x, y). Angles in radians run counter-clockwise from the positive
    // x axis; a negative angle also draws a radius line from the centre to that end of the arc and
    // counts as positive. An aspect (height / width) below 1 makes `radius` the horizontal
    // half-axis and radius * aspect the vertical one; 1 or more makes `radius` the vertical one
    // and radius / aspect the horizontal one.
    virtual void Ellipse(double x, double y, double radius, double start, double end, double aspect,
                         Rgb colour) = 0;
};

}  // namespace abacor
