#include "abacor/script/function_plot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "script_fakes.h"

namespace abacor::test {
namespace {

using Calls = std::vector<DrawCall>;

const DrawCall kVerticalAxis{"line", {152, 0, 152, 303}, kPalette[8]};
const DrawCall kHorizontalAxis{"line", {0, 152, 303, 152}, kPalette[8]};

Calls Plot(const GraphFunctionSlots& functions, float zoomFactor) {
    RecordingCanvas canvas;
    PlotGraphFunctions(functions, zoomFactor, canvas);
    EXPECT_EQ(canvas.clears, 1);
    return canvas.calls;
}

GraphFunctionSlots Slot(int slot, std::string function) {
    GraphFunctionSlots functions;
    functions[static_cast<std::size_t>(slot)] = std::move(function);
    return functions;
}

bool Touches(const DrawCall& call, double x) {
    return call.numbers[0] == x || call.numbers[2] == x;
}

TEST(PlotGraphFunctionsTest, DrawsOnlyTheAxesWithoutFunctions) {
    EXPECT_EQ(Plot({}, kStartZoomFactor), (Calls{kVerticalAxis, kHorizontalAxis}));
}

TEST(PlotGraphFunctionsTest, JoinsTheSamplesOfAParabola) {
    const Calls calls = Plot(Slot(0, "x*x"), 10);
    ASSERT_EQ(calls.size(), 2u + 300u);
    EXPECT_EQ(calls[0], kVerticalAxis);
    EXPECT_EQ(calls[1], kHorizontalAxis);
    // p = -150 to -149 first: x = -15 and -14.9, y = 225 and 222.01 units up.
    EXPECT_EQ(calls[2], (DrawCall{"line", {2, 152 - 2250, 3, 152 - 2220.1}, kPalette[0]}));
    // Through the origin: p = 0 is the point (152, 152).
    EXPECT_TRUE(std::ranges::count(calls, DrawCall{"line", {151, 151.9, 152, 152}, kPalette[0]}));
    EXPECT_TRUE(std::ranges::count(calls, DrawCall{"line", {152, 152, 153, 151.9}, kPalette[0]}));
}

TEST(PlotGraphFunctionsTest, LeavesAGapWhereASampleHasNoValue) {
    // 1/x at p = 0 divides by zero: the engine gives the term back, and no line goes into or out
    // of that sample.
    const Calls calls = Plot(Slot(3, "1/x"), 10);
    EXPECT_EQ(calls.size(), 2u + 298u);
    EXPECT_FALSE(std::any_of(
        calls.begin() + 2, calls.end(), [](const DrawCall& call) { return Touches(call, 152); }));
    EXPECT_EQ(calls.back().colour, kPalette[3]);

    // A sample too large for any canvas breaks the curve the same way.
    EXPECT_EQ(Plot(Slot(0, "1E307"), 200), (Calls{kVerticalAxis, kHorizontalAxis}));
    // At 20 pixels a unit, 1E307 * x leaves the double range on the canvas from |p| = 18 on.
    const Calls steep = Plot(Slot(0, "1E307*x"), 20);
    EXPECT_EQ(steep.size(), 2u + 34u);
    EXPECT_TRUE(std::all_of(steep.begin() + 2, steep.end(), [](const DrawCall& call) {
        return call.numbers[0] >= 152 - 18 && call.numbers[2] <= 152 + 18;
    }));
    // A result that is text without a number ("Overflow") is drawn at 0.
    const Calls overflow = Plot(Slot(0, "1E307*x*x*x"), 10);
    EXPECT_EQ(overflow[2], (DrawCall{"line", {2, 152, 3, 152}, kPalette[0]}));
}

TEST(PlotGraphFunctionsTest, ColoursBySlotAndMirrorsWithANegativeZoom) {
    GraphFunctionSlots functions;
    functions[7] = "1";
    functions[8] = "2";
    const Calls calls = Plot(functions, 10);
    ASSERT_EQ(calls.size(), 2u + 600u);
    EXPECT_EQ(calls[2], (DrawCall{"line", {2, 142, 3, 142}, kPalette[0]}));  // slot 7: black again
    EXPECT_EQ(calls[302], (DrawCall{"line", {2, 132, 3, 132}, kPalette[1]}));

    // At zoom -1 the sample p = 10 reads x = -1: both axes mirror.
    const Calls mirrored = Plot(Slot(0, "x*x*x"), -10);
    EXPECT_TRUE(std::ranges::count(
        mirrored, DrawCall{"line", {161, 152 - 7.29, 162, 152 - 10}, kPalette[0]}));
}

TEST(PlotGraphFunctionsTest, ReplacesEveryLowerCaseX) {
    // Every "x" is replaced; an upper-case "X" is left alone, and "(x)" has no value.
    EXPECT_EQ(Plot(Slot(0, "X"), 10).size(), 2u);
    const Calls calls = Plot(Slot(0, "x+x"), 1);
    EXPECT_EQ(calls[2], (DrawCall{"line", {2, 152 + 300, 3, 152 + 298}, kPalette[0]}));
}

TEST(ZoomTest, TakesTheValueOfTheZoomText) {
    struct Case {
        const char* text;
        std::optional<float> factor;
        const char* caption;
    };
    const Case kCases[] = {
        {"20", 200, "20 x"},
        {"1", 10, "1 x"},
        {"1/2", 5, ".5 x"},
        {"1/4", 2.5F, ".25 x"},
        {"1/10", 1, ".1 x"},
        {"-1", -10, "-1 x"},
        {"1/3", 10.0F / 3, ".3333333 x"},  // single precision, seven digits
        {"123456789", 1234567890, "123456800 x"},
        {"1E-5", 1E-4F, "1E-05 x"},
        {"1E20", 1E21F, "1E+20 x"},
        {"1E10", 1E11F, "10000000000 x"},
        {"-1E15", -1E16F, "-1E+15 x"},
        {"0", std::nullopt, ""},
        {"abc", std::nullopt, ""},
        {"", std::nullopt, ""},  // the version text: no number
        {"1/0", std::nullopt, ""},
        {"1E38", std::nullopt, ""},   // ten times that is beyond single precision
        {"1E-50", std::nullopt, ""},  // and ten times this is 0 there
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.text);
        const std::optional<float> factor = ZoomFactorOfText(c.text);
        EXPECT_EQ(factor, c.factor);
        if (factor) {
            EXPECT_EQ(ZoomCaption(*factor), c.caption);
        }
    }
}

TEST(GraphListTest, WritesTheThreeLineForms) {
    EXPECT_EQ(GraphListingLine(5, "x^2"), "5. f(x): x^2");
    EXPECT_EQ(GraphListingLine(12, "x^2"), "12.f(x): x^2");
    EXPECT_EQ(GraphListingLine(5, ""), " 5.");
    EXPECT_EQ(GraphListingLine(12, ""), "12.");
    EXPECT_EQ(GraphUpdateLine(5, "sin(x)"), " 5. f(x): sin(x)");
    EXPECT_EQ(GraphUpdateLine(12, "x^2"), "12. f(x): x^2");
    EXPECT_EQ(GraphClearedLine(5), " 5.");
    EXPECT_EQ(GraphClearedLine(31), "31.");
}

}  // namespace
}  // namespace abacor::test
