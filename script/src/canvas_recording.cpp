/*
 * Records each drawing call as a shape tag, its colour and its numbers, exactly as given, so
 * infinite or off-canvas values are kept too. ReplayInto later clears a target canvas and repeats
 * the calls in their recorded order, so the same picture can be drawn again on another canvas.
 */
#include "abacor/script/canvas_recording.h"

namespace abacor {

// Forgets every recorded call; it cannot fail, so it always answers true.
bool CanvasRecording::Clear() {
    m_calls.clear();
    return true;
}

void CanvasRecording::SetPixel(double x, double y, Rgb colour) {
    // Each shape stores only the numbers its call takes; at replay each case passes on just that
    // many of the six it unpacks.
    m_calls.push_back({Shape::Pixel, colour, {x, y}});
}

void CanvasRecording::Line(double x1, double y1, double x2, double y2, Rgb colour) {
    m_calls.push_back({Shape::Line, colour, {x1, y1, x2, y2}});
}

void CanvasRecording::Rectangle(double x1, double y1, double x2, double y2, Rgb colour) {
    m_calls.push_back({Shape::Rectangle, colour, {x1, y1, x2, y2}});
}

void CanvasRecording::FilledRectangle(double x1, double y1, double x2, double y2, Rgb colour) {
    m_calls.push_back({Shape::FilledRectangle, colour, {x1, y1, x2, y2}});
}

void CanvasRecording::Circle(double x, double y, double radius, Rgb colour) {
    m_calls.push_back({Shape::Circle, colour, {x, y, radius}});
}

void CanvasRecording::Ellipse(double x, double y, double radius, double start, double end,
                              double aspect, Rgb colour) {
    // Numbers kept in call order (centre, radius, start, end, aspect) so that replay hands them
    // back unchanged.
    m_calls.push_back({Shape::Ellipse, colour, {x, y, radius, start, end, aspect}});
}

void CanvasRecording::ReplayInto(Canvas& canvas) const {
    // Clearing first leaves the target holding only the recorded picture; the answer of its Clear
    // is not checked.
    canvas.Clear();
    for (const Call& call : m_calls) {
        const auto& [a, b, c, d, e, f] = call.values;
        switch (call.shape) {
        case Shape::Pixel: canvas.SetPixel(a, b, call.colour); break;
        case Shape::Line: canvas.Line(a, b, c, d, call.colour); break;
        case Shape::Rectangle: canvas.Rectangle(a, b, c, d, call.colour); break;
        case Shape::FilledRectangle: canvas.FilledRectangle(a, b, c, d, call.colour); break;
        case Shape::Circle: canvas.Circle(a, b, c, call.colour); break;
        case Shape::Ellipse: canvas.Ellipse(a, b, c, d, e, f, call.colour); break;
        }
    }
}

}  // namespace abacor
