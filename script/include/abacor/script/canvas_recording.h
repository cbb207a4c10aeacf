#pragma once
// The drawing calls made on a canvas since it was last cleared, kept as they came, so that the
// same picture can be drawn again on another canvas: the window keeps its pixels for the screen
// and draws the recording on a vector canvas only when the picture is saved as SVG. Recording a
// call copies a few numbers into storage kept from one clear to the next, so even the plot's
// thousands of lines a redraw cost no allocation.

#include <array>
#include <cstdint>
#include <vector>

#include "abacor/script/canvas.h"

namespace abacor {

class CanvasRecording final : public Canvas {
public:
    bool Clear() override;
    void SetPixel(double x, double y, Rgb colour) override;
    void Line(double x1, double y1, double x2, double y2, Rgb colour) override;
    void Rectangle(double x1, double y1, double x2, double y2, Rgb colour) override;
    void FilledRectangle(double x1, double y1, double x2, double y2, Rgb colour) override;
    void Circle(double x, double y, double radius, Rgb colour) override;
    void Ellipse(double x, double y, double radius, double start, double end, double aspect,
                 Rgb colour) override;

    // Clears `canvas` and makes on it every call recorded, in their order.
    void ReplayInto(Canvas& canvas) const;

private:
    enum class Shape : std::uint8_t { Pixel, Line, Rectangle, FilledRectangle, Circle, Ellipse };
    struct Call {
        Shape shape;
        Rgb colour;
        std::array<double, 6> values;  // as the call took them, unused ones 0
    };

    std::vector<Call> m_calls;
};

}  // namespace abacor
