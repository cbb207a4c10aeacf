/*
 * Draws the graph functions onto a canvas and builds the zoom caption and listing lines that go
 * with them. PlotGraphFunctions writes each of the 301 sample x values as a bracketed text once.
 * It then evaluates those texts with one FunctionSampler for each non-empty function and joins
 * neighbouring samples that have a finite canvas y. The zoom factor is kept as ten times the
 * number the user typed.
 */
#include "abacor/script/function_plot.h"

#include <array>
#include <cmath>
#include <vector>

#include "abacor/common/result.h"
#include "abacor/engine.h"
#include "graph_sampling.h"

namespace abacor {

namespace {

// Pixel columns on each side of the centre: samples run from p = -150 to 150, 301 in all.
constexpr int kSamplesEachSide = 150;
constexpr Rgb kAxisColour = kPalette[8];
// Curves take the first seven palette colours by slot, so slot 7 repeats slot 0's colour; palette
// entry 8 is kept for the axes.
constexpr std::size_t kCurveColours = 7;

// Pads the slot's decimal text with leading spaces to `width`: slot 3 at width 2 gives " 3", while
// 12 stays as it is.
std::string SlotNumber(int slot, std::size_t width) {
    std::string number = std::to_string(slot);
    if (number.size() < width) number.insert(0, width - number.size(), ' ');
    return number;
}

}  // namespace

void PlotGraphFunctions(std::span<const std::string> functions, float zoomFactor, Canvas& canvas) {
    canvas.Clear();
    canvas.Line(kCanvasCentre, 0, kCanvasCentre, kCanvasSize, kAxisColour);
    canvas.Line(0, kCanvasCentre, kCanvasSize, kCanvasCentre, kAxisColour);

    const double zoom = zoomFactor;
    // The samples' x as written into the terms, the same for every function.
    std::array<std::string, 2 * kSamplesEachSide + 1> samples;
    for (std::size_t index = 0; index < samples.size(); ++index) {
        // Pixel offset p maps to x = p / zoom: at zoom 20 the leftmost sample, p = -150, is x =
        // -7.5.
        const int p = static_cast<int>(index) - kSamplesEachSide;
        samples[index] = BracketedX(p / zoom);
    }

    FunctionSampler sampler;
    for (std::size_t slot = 0; slot < functions.size(); ++slot) {
        if (functions[slot].empty()) continue;
        const Rgb colour = kPalette[slot % kCurveColours];
        sampler.SetFunction(functions[slot]);
        // Empty after a sample without a value, so the curve breaks there instead of bridging the
        // gap.
        std::optional<double> previous;
        for (std::size_t index = 0; index < samples.size(); ++index) {
            const int p = static_cast<int>(index) - kSamplesEachSide;
            const double value = sampler.Evaluate(samples[index]);
            const std::string& result = sampler.Result();
            std::optional<double> y;
            if (HasValue(result)) {
                // Canvas y grows downwards, hence the subtraction; a value too large gives a
                // non-finite y and leaves the sample undrawn.
                const double canvasY = kCanvasCentre - zoom * value;
                if (std::isfinite(canvasY)) y = canvasY;
            }
            // Each segment spans one pixel column, from the previous sample's column to this one.
            if (previous && y)
                canvas.Line(p + kCanvasCentre - 1, *previous, p + kCanvasCentre, *y, colour);
            previous = y;
        }
    }
}

std::optional<float> ZoomFactorOfText(std::string_view text) {
    const std::string zoom = Calculate(text, true, true);
    if (zoom.empty() || !HasValue(zoom)) return std::nullopt;
    const double number = ReadNumber(zoom);
    if (number == 0) return std::nullopt;
    // Ten times the number: a typed 2 gives 20, which ZoomCaption divides back to 2.
    const auto factor = static_cast<float>(number * 10);
    // A factor that single precision cannot hold would divide every sample by 0 or infinity.
    if (factor == 0 || !std::isfinite(factor)) return std::nullopt;
    return factor;
}

std::string ZoomCaption(float zoomFactor) {
    return SingleNumberText(zoomFactor / 10.0F) + " x";
}

std::string GraphListingLine(int slot, std::string_view function) {
    if (function.empty()) return SlotNumber(slot, 2) + ".";
    // Slot number, dot and spaces cut to three characters: slot 3 gives "3. f(x): ...", slot 12
    // gives "12.f(x): ...".
    return (std::to_string(slot) + ".  ").substr(0, 3) + "f(x): " + std::string(function);
}

std::string GraphUpdateLine(int slot, std::string_view function) {
    return SlotNumber(slot, 2) + ". f(x): " + std::string(function);
}

std::string GraphClearedLine(int slot) {
    return SlotNumber(slot, 2) + ".";
}

}  // namespace abacor
