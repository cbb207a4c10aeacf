#pragma once
// The canvas as vector shapes: every drawing call since the last clear is kept as an SVG element
// (a line, a rectangle, a filled rectangle, a circle, an ellipse or arc, a pixel-sized square) in
// its palette colour, and Svg() writes them as one SVG document of kCanvasSize x kCanvasSize
// units on a white ground, one unit per canvas pixel. So a drawing can go into a document at any
// size, and it shows what the pixel canvas shows: a canvas pixel (x, y) is the unit square from
// (x, y) to (x + 1, y + 1), lines are one unit wide and run through the centres of the pixels they
// join.
//
// Coordinates come as the drawing computed them and may be huge or infinite: a shape with an
// infinite or NaN number is left out, as on the pixel canvas, and a huge one is cut to what
// shows on the canvas, so every number written stays small and finite.

#include <cstddef>
#include <string>
#include <vector>

#include "abacor/script/canvas.h"

namespace abacor {

class SvgCanvas final : public Canvas {
public:
    bool Clear() override;
    void SetPixel(double x, double y, Rgb colour) override;
    void Line(double x1, double y1, double x2, double y2, Rgb colour) override;
    void Rectangle(double x1, double y1, double x2, double y2, Rgb colour) override;
    void FilledRectangle(double x1, double y1, double x2, double y2, Rgb colour) override;
    void Circle(double x, double y, double radius, Rgb colour) override;
    void Ellipse(double x, double y, double radius, double start, double end, double aspect,
                 Rgb colour) override;

    // The picture as a standalone SVG document (UTF-8, with an XML declaration).
    std::string Svg() const;
    // Elements drawn since the last clear; 0 when the picture is a white canvas.
    std::size_t ShapeCount() const { return m_shapes.size(); }

private:
    void AddSegment(double x1, double y1, double x2, double y2, Rgb colour);
    void AddArc(double x, double y, double horizontal, double vertical, double from, double to,
                Rgb colour);
    void AddChords(double x, double y, double horizontal, double vertical, double from, double to,
                   Rgb colour);

    std::vector<std::string> m_shapes;
};

}  // namespace abacor
