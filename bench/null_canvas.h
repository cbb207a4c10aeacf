#pragma once
// A canvas that draws nowhere, so that only the work in front of the canvas counts.

#include "abacor/script/canvas.h"

namespace abacor::bench {

class NullCanvas final : public Canvas {
public:
    bool Clear() override { return true; }
    void SetPixel(double, double, Rgb) override {}
    void Line(double, double, double, double, Rgb) override {}
    void Rectangle(double, double, double, double, Rgb) override {}
    void FilledRectangle(double, double, double, double, Rgb) override {}
    void Circle(double, double, double, Rgb) override {}
    void Ellipse(double, double, double, double, double, double, Rgb) override {}
};

}  // namespace abacor::bench
