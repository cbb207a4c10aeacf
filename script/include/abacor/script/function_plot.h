#pragma once
// Graph mode's plot: up to 32 functions of x sampled through the engine at 301 points across the
// canvas and joined by lines, each in its colour, over grey axes; the zoom that sets how many
// pixels one unit takes; and the forms of the function list's lines.

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "abacor/script/canvas.h"

namespace abacor {

inline constexpr int kGraphFunctionCount = 32;
// Pixels per unit at start, shown as "1 x".
inline constexpr float kStartZoomFactor = 10;

// The window's function slots; "" is an empty slot.
using GraphFunctionSlots = std::array<std::string, kGraphFunctionCount>;

// Redraws the canvas from scratch: the axes in grey through the centre pixel (152, 152), then every
// function that is not empty in the colour of its slot (palette index slot mod 7). A function is
// sampled at x = p / zoomFactor for p from -150 to 150, with every lower-case "x" of its text
// replaced by the number in parentheses; neighbouring samples that both have a value are joined.
// A sample without a value (an unreduced result) or that cannot be drawn (a canvas position that
// is not a finite number) leaves a gap: no line goes into it or out of it.
void PlotGraphFunctions(std::span<const std::string> functions, float zoomFactor, Canvas& canvas);

// The zoom factor a text of the zoom box asks for: its value times 10, in single precision.
// Nothing when the text has no value, its value is 0, or the factor would be 0, infinite or not a
// number; the zoom then stays as it is.
std::optional<float> ZoomFactorOfText(std::string_view text);

// The zoom caption: the factor divided by 10 with at most 7 significant digits, in the engine's
// number form, and " x": ".25 x", "20 x".
std::string ZoomCaption(float zoomFactor);

// The lines of the function list, for slot n from 0 to 31.
// Written when graph mode is entered: "5. f(x): x^2", "12.f(x): x^2"; empty " 5.", "12.".
std::string GraphListingLine(int slot, std::string_view function);
// After a function was entered: " 5. f(x): x^2", "12. f(x): x^2".
std::string GraphUpdateLine(int slot, std::string_view function);
// After a function was removed: " 5.", "12.".
std::string GraphClearedLine(int slot);

}  // namespace abacor
