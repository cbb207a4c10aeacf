/*
 * Checks how script lines that name a drawing code reach the canvas fake. Script point (0, 0)
 * lands at canvas (152, 152), one unit is 1.4 pixels and y grows upward. Each drawn code writes
 * one Display log entry built from its fields. Refused codes draw nothing and log an "Unknown draw
 * methode" error. Every run clears the canvas first, so a rerun after a value edit replaces the
 * whole picture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script_fakes.h"

namespace abacor::test {
namespace {

using Calls = std::vector<DrawCall>;
using Lines = std::vector<std::string>;

constexpr Rgb kBlack = kPalette[0];
constexpr Rgb kDarkRed = kPalette[4];
constexpr Rgb kGrey = kPalette[8];

using DrawingTest = ScriptTest;

TEST_F(DrawingTest, DrawsEachCodeInScriptCoordinates) {
    struct Case {
        const char* line;
        Calls calls;
        const char* log;  // the Display entry of the run, "" for none
    };
    // Traced: PIXEL 1,1 lands at 152 + 1.4 = 153.4 across and 152 - 1.4 = 150.6 down. Colours 16,
    // 15.5, -1 and a non-number x all come out as palette 0. The value 0.129 is cut to .12 before
    // scaling, as its log shows. DOT draws its pixel plus two crossing rectangles, 2 by 4 and 4 by
    // 2 pixels.
    const Case kCases[] = {
        {"CIRCLE 0,0,10,4",
         {{"circle", {152, 152, 14}, kDarkRed}},
         "  Drawing circle (0, 0)   [radius: 10, color: 4]"},
        {"PIXEL 1,1,16", {{"pset", {153.4, 150.6}, kBlack}}, "  Drawing pixel (1, 1)   [color: 0]"},
        {"pxl 0.129,0,2",
         {{"pset", {152 + 1.4 * 0.12, 152}, kPalette[2]}},
         "  Drawing pixel (.12, 0)   [color: 2]"},
        {"DOT 10,-10,12.4",
         {{"pset", {166, 166}, kPalette[12]},
          {"rect", {165, 164, 167, 168}, kPalette[12]},
          {"rect", {164, 165, 168, 167}, kPalette[12]}},
         "  Drawing point (10, -10)   [color 12.4]"},  // the log shows the value as given
        {"DOT 0,0,15.5",
         {{"pset", {152, 152}, kBlack},
          {"rect", {151, 150, 153, 154}, kBlack},
          {"rect", {150, 151, 154, 153}, kBlack}},
         "  Drawing point (0, 0)   [color 0]"},
        {"LINE -50,0,50,0,8",
         {{"line", {82, 152, 222, 152}, kGrey}},
         "  Drawing line (-50, 0) - (50, 0)   [color: 8]"},
        {"LINE 0,0,10", {}, ""},        // a coordinate missing: nothing at all
        {"LINE 0,0,10,1/0,3", {}, ""},  // a failed coordinate likewise
        {"RECT 0,0,10,10,-1",
         {{"rect", {152, 152, 166, 138}, kBlack}},
         "  Drawing rectangle (0, 0) - (10, 10)   [color: 0]"},
        {"DRAW 22,0,0,10,10,x",
         {{"fillrect", {152, 152, 166, 138}, kBlack}},
         "  Drawing filled rectangle (0, 0) - (10, 10)   [color: 0]"},
        {"RECTANGLEF 0,0,10,10",
         {{"fillrect", {152, 152, 166, 138}, kBlack}},
         "  Drawing filled rectangle (0, 0) - (10, 10)   [color: $5]"},
        // The ellipse's angles and aspect go unscaled; its log fills marker j with field j.
        {"EELLIPSE 1,2,3,9,-1.5,3.14159,0.5",
         {{"ellipse", {153.4, 149.2, 4.2, -1.5, 3.14, .5}, kPalette[9]}},
         "  Drawing enh. ellipse (1, 2)   [radius: 3, start: 9, end: -1.5, aspect: 3.14, color: "
         ".5]"},
        // A function draws nothing and puts its x range in order.
        {"FUNCTION 0,0,10,10,4,5,1",
         {},
         "  Drawing function (0, 0) - (10, 10)   [color: 4];   x=(1)-(5), f(x): $8"},
        {"FUNCTION 0,0,10,10,4,5,5,x^2",
         {},
         "  Drawing function (0, 0) - (10, 10)   [color: 4];   x=(-100)-(100), f(x): "
         "(int((x^2)*100)/100)"},
        {"FNC 0,0,10,10,4,x,300",
         {},
         "  Drawing function (0, 0) - (10, 10)   [color: 4];   x=(-100)-(300), f(x): $8"},
        {"FNC 0,0,10,10,4,200",
         {},
         "  Drawing function (0, 0) - (10, 10)   [color: 4];   x=(100)-($7), f(x): $8"},  // field 7
                                                                                          // left
                                                                                          // out,
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.line);
        // Each case runs as a one-line script; comparing the whole call list works because each
        // run starts from a cleared canvas.
        ASSERT_TRUE(Choose(std::string(c.line) + "\r\n"));
        EXPECT_EQ(canvas.calls, c.calls);
        const Lines expected = *c.log ? Lines{c.log} : Lines{};
        Lines logged = LogOf(LogCategory::Display);
        // The run may also log that the script uses graphics; removing that leaves only the entry
        // the code itself writes.
        std::erase(logged, "  Script uses graphics");
        EXPECT_EQ(logged, expected);
        // A missing or failed coordinate is silent as well: such lines neither draw nor report an
        // error.
        EXPECT_EQ(LogOf(LogCategory::Errors), Lines{}) << c.line;
    }
}

// Each of these lines is refused as a whole. The error quotes the line with the two trailing
// blanks added below already trimmed.
TEST_F(DrawingTest, ReportsCodesItDoesNotDraw) {
    for (const char* line : {"LABEL 1,1,Hello",
                             "clabel 1,1,Hello",
                             "DRAW 20.5,0,0,1,1",
                             "DRAW  30,0,0,5",
                             "DRAW 31,0,0,5",
                             "DRAW",
                             "DRAW x,1,2"}) {
        SCOPED_TRACE(line);
        ASSERT_TRUE(Choose(std::string(line) + "  \r\n"));
        EXPECT_TRUE(canvas.calls.empty());
        EXPECT_EQ(LogOf(LogCategory::Errors),
                  Lines{"  Unknown draw methode: " + std::string(line)});
    }
}

TEST_F(DrawingTest, ReadsAtMost255Fields) {
    // A line with 300 fields: field 254 is the last one read, so this circle has its colour.
    std::string line = "DRAW 30,0,0,1,13";
    // The radius field here is 1, which scales to 1.4 pixels in the expected circle.
    for (int field = 5; field < 300; ++field) line += ",1";
    ASSERT_TRUE(Choose(line + "\r\n"));
    EXPECT_EQ(canvas.calls, (Calls{{"circle", {152, 152, 1.4}, kPalette[13]}}));
}

// Editing a value reruns the script. The first run skips the pixel because var(0) is empty, and
// the second draws it at 152 + 5 × 1.4 = 159. Each run clears once, hence two clears.
TEST_F(DrawingTest, ClearsTheCanvasOnEveryRun) {
    ASSERT_TRUE(Choose("DISPLAY ,var(0),x,!$\r\nPIXEL var(0),0\r\n"));
    EXPECT_EQ(canvas.calls, (Calls{}));  // var(0) has no value yet
    ASSERT_TRUE(session.EditValue(0, "5"));
    EXPECT_EQ(canvas.calls, (Calls{{"pset", {159, 152}, kBlack}}));
    EXPECT_EQ(canvas.clears, 2);
}

}  // namespace
}  // namespace abacor::test
