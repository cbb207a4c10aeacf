#pragma once
// The canvas as pixels: kCanvasSize x kCanvasSize 32-bit 0xffRRGGBB values, white when cleared,
// kept until the next clear. Shapes are traced in doubles and clipped before a pixel is set, so
// coordinates of any size cost no more than what shows; a shape with an infinite or NaN number
// draws nothing. The window shows the pixels as an image; tests read them directly.

#include <cstdint>
#include <vector>

#include "abacor/script/canvas.h"

namespace abacor {

class RasterCanvas final : public Canvas {
public:
    RasterCanvas();

    bool Clear() override;
    void SetPixel(double x, double y, Rgb colour) override;
    void Line(double x1, double y1, double x2, double y2, Rgb colour) override;
    void Rectangle(double x1, double y1, double x2, double y2, Rgb colour) override;
    void FilledRectangle(double x1, double y1, double x2, double y2, Rgb colour) override;
    void Circle(double x, double y, double radius, Rgb colour) override;
    void Ellipse(double x, double y, double radius, double start, double end, double aspect,
                 Rgb colour) override;

    // Rows from the top, each kCanvasSize values wide.
    const std::uint32_t* Pixels() const { return m_pixels.data(); }
    std::uint32_t Pixel(int x, int y) const;
    Rgb ColourAt(int x, int y) const;

    static constexpr std::uint32_t kWhite = 0xffffffff;

private:
    void Plot(int x, int y, std::uint32_t value);
    void TraceArc(double x, double y, double horizontal, double vertical, double from, double to,
                  std::uint32_t value);
    void TraceChords(double x, double y, double horizontal, double vertical, double from, double to,
                     std::uint32_t value);
    void Segment(double x1, double y1, double x2, double y2, std::uint32_t value);

    std::vector<std::uint32_t> m_pixels;
};

}  // namespace abacor
