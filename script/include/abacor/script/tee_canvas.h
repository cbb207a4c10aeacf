#pragma once

#include "abacor/script/canvas.h"

namespace abacor {

// Hands every drawing call to two canvases, first to `first`: so a picture is kept as pixels and
// as shapes (or a recording of its calls) at once. Clearing answers false when either fails.
class TeeCanvas final : public Canvas {
public:
    TeeCanvas(Canvas& first, Canvas& second) : m_first(first), m_second(second) {}

    bool Clear() override {
        const bool first = m_first.Clear();
        return m_second.Clear() && first;
    }
    void SetPixel(double x, double y, Rgb colour) override {
        m_first.SetPixel(x, y, colour);
        m_second.SetPixel(x, y, colour);
    }
    void Line(double x1, double y1, double x2, double y2, Rgb colour) override {
        m_first.Line(x1, y1, x2, y2, colour);
        m_second.Line(x1, y1, x2, y2, colour);
    }
    void Rectangle(double x1, double y1, double x2, double y2, Rgb colour) override {
        m_first.Rectangle(x1, y1, x2, y2, colour);
        m_second.Rectangle(x1, y1, x2, y2, colour);
    }
    void FilledRectangle(double x1, double y1, double x2, double y2, Rgb colour) override {
        m_first.FilledRectangle(x1, y1, x2, y2, colour);
        m_second.FilledRectangle(x1, y1, x2, y2, colour);
    }
    void Circle(double x, double y, double radius, Rgb colour) override {
        m_first.Circle(x, y, radius, colour);
        m_second.Circle(x, y, radius, colour);
    }
    void Ellipse(double x, double y, double radius, double start, double end, double aspect,
                 Rgb colour) override {
        m_first.Ellipse(x, y, radius, start, end, aspect, colour);
        m_second.Ellipse(x, y, radius, start, end, aspect, colour);
    }

private:
    Canvas& m_first;
    Canvas& m_second;
};

}  // namespace abacor
