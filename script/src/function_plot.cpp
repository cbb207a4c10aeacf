#include "abacor/script/function_plot.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

#include "abacor/common/result.h"
#include "abacor/engine.h"

namespace abacor {

namespace {

constexpr int kSamplesEachSide = 150;
constexpr Rgb kAxisColour = kPalette[8];
constexpr std::size_t kCurveColours = 7;

// The function text cut at its "x"s: the pieces between them, so that each sample only joins
// pieces and numbers.
std::vector<std::string_view> PiecesAroundX(std::string_view function) {
    std::vector<std::string_view> pieces;
    for (std::size_t x = function.find('x'); x != std::string_view::npos; x = function.find('x')) {
        pieces.push_back(function.substr(0, x));
        function.remove_prefix(x + 1);
    }
    pieces.push_back(function);
    return pieces;
}

// A float as NumberText writes numbers ("1E+20", "1E-05"), with at most 7 significant digits.
std::string SingleNumberText(float value) {
    if (value == 0) return "0";
    // Seven significant digits of the float's exact value: d.dddddde[+-]xx.
    char buffer[32];
    const int length = std::snprintf(buffer, sizeof buffer, "%.6e", static_cast<double>(value));
    std::string_view text(buffer, static_cast<std::size_t>(length));
    std::string result;
    if (text.front() == '-') {
        result = "-";
        text.remove_prefix(1);
    }
    const std::size_t e = text.find('e');
    std::string digits;
    digits += text[0];
    digits.append(text.substr(2, e - 2));
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    int exponent = 0;
    std::from_chars(
        text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(), exponent);
    if (exponent >= -4 && exponent < 15) {
        if (exponent < 0) {
            result += '.';
            result.append(static_cast<std::size_t>(-exponent) - 1, '0');
            result += digits;
            return result;
        }
        // Digits in front of the point.
        const std::size_t whole = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= whole) {
            result += digits;
            result.append(whole - digits.size(), '0');
        } else {
            result.append(digits, 0, whole);
            result += '.';
            result.append(digits, whole);
        }
        return result;
    }
    const auto count = digits.size();
    result += digits[0];
    if (count > 1) {
        result += '.';
        result.append(digits, 1);
    }
    // The exponent carries its sign, "+" too, as number texts do before the engine writes them
    // into a term.
    result += 'E';
    result += exponent < 0 ? '-' : '+';
    const int magnitude = std::abs(exponent);
    if (magnitude < 10) result += '0';
    result += std::to_string(magnitude);
    return result;
}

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
        const int p = static_cast<int>(index) - kSamplesEachSide;
        samples[index] = "(" + NumberText(p / zoom) + ")";
    }

    const std::string noVariables[1];
    std::string term;
    std::string result;
    for (std::size_t slot = 0; slot < functions.size(); ++slot) {
        if (functions[slot].empty()) continue;
        const Rgb colour = kPalette[slot % kCurveColours];
        const std::vector<std::string_view> pieces = PiecesAroundX(functions[slot]);
        std::optional<double> previous;
        for (std::size_t index = 0; index < samples.size(); ++index) {
            const int p = static_cast<int>(index) - kSamplesEachSide;
            const std::string& x = samples[index];
            term.assign(pieces.front());
            for (std::size_t piece = 1; piece < pieces.size(); ++piece)
                term.append(x).append(pieces[piece]);
            const double value = EvaluateValue(result, term, false, noVariables, 0);
            std::optional<double> y;
            if (HasValue(result)) {
                const double canvasY = kCanvasCentre - zoom * value;
                if (std::isfinite(canvasY)) y = canvasY;
            }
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
    return (std::to_string(slot) + ".  ").substr(0, 3) + "f(x): " + std::string(function);
}

std::string GraphUpdateLine(int slot, std::string_view function) {
    return SlotNumber(slot, 2) + ". f(x): " + std::string(function);
}

std::string GraphClearedLine(int slot) {
    return SlotNumber(slot, 2) + ".";
}

}  // namespace abacor
