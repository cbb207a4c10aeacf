#include "abacor/script/graph_reading.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "abacor/engine.h"

namespace abacor::test {
namespace {

// The visible range at the start zoom: 150 pixels of a tenth of a unit each side of 0.
constexpr double kFrom = -15;
constexpr double kTo = 15;

std::vector<GraphPoint> PointsOf(GraphPointKind kind, const std::vector<std::string>& functions,
                                 double from = kFrom, double to = kTo) {
    std::vector<GraphPoint> points = FindGraphPoints(functions, from, to);
    std::erase_if(points, [&](const GraphPoint& point) { return point.kind != kind; });
    return points;
}

std::vector<std::string> XTexts(const std::vector<GraphPoint>& points) {
    std::vector<std::string> texts;
    texts.reserve(points.size());
    for (const GraphPoint& point : points) texts.push_back(point.xText);
    return texts;
}

using Texts = std::vector<std::string>;

// -14.5, -13.5, ... 14.5: the middles of the steps of int in the visible range.
Texts HalfSteps() {
    Texts texts;
    for (int step = -15; step < 15; ++step) texts.push_back(NumberText(step + 0.5));
    return texts;
}

TEST(GraphValueTest, IsWhatTheEngineGivesForTheSample) {
    // The sample's term, x written as the engine's number text in parentheses.
    const GraphValue value = GraphValueAt("x*x-x", 0.5);
    EXPECT_TRUE(value.has);
    EXPECT_EQ(value.text, Calculate("(.5)*(.5)-(.5)", false, false));
    EXPECT_EQ(value.text, "-.25");
    EXPECT_EQ(value.value, -0.25);
    // Every "x" is replaced, as the plot replaces it, also the one in "max".
    EXPECT_EQ(GraphValueAt("max", 2).text, Calculate("ma(2)", false, false));
    EXPECT_EQ(GraphValueAtText("x^2", "-3").text, "9");
}

TEST(GraphValueTest, HasNoNumberWhereThePlotLeavesAGapOrTheEngineReportsAnError) {
    const struct {
        const char* function;
        double x;
    } cases[] = {
        {"1/x", 0},         // given back unreduced
        {"sqr(x)", -1},     // likewise
        {"x#0", 3},         // "Error (11)"
        {"10^(x*100)", 5},  // "Overflow"
        {"help", 1},        // a console answer
    };
    for (const auto& [function, x] : cases) {
        const GraphValue value = GraphValueAt(function, x);
        EXPECT_FALSE(value.has) << function << " at " << x << " gives " << value.text;
        // The engine's text is kept, for a reader that wants to say why.
        EXPECT_FALSE(value.text.empty()) << function;
    }
    EXPECT_EQ(GraphValueAt("x#0", 3).text, "Error (11)");
    EXPECT_EQ(GraphValueAt("10^(x*100)", 5).text, "Overflow");
}

TEST(ValueOfXTermTest, EvaluatesTheTermInTheFullEdition) {
    EXPECT_EQ(ValueOfXTerm("1/4"), 0.25);
    EXPECT_EQ(ValueOfXTerm("-2*3"), -6);
    EXPECT_EQ(ValueOfXTerm("2<3"), 1);
    EXPECT_EQ(ValueOfXTerm("3*P"), ReadNumber(Calculate("3*P", false, false)));
    for (const char* none : {"", "1/0", "help", "7#0", "10^400"})
        EXPECT_FALSE(ValueOfXTerm(none)) << none;
}

TEST(FindGraphPointsTest, FindsZerosToTheLastDigitTheEngineShows) {
    const std::vector<GraphPoint> zeros = PointsOf(GraphPointKind::Zero, {"x^2-2"});
    EXPECT_EQ(XTexts(zeros), (Texts{"-1.4142135623731", "1.4142135623731"}));
    for (const GraphPoint& zero : zeros) {
        EXPECT_EQ(zero.function, 0);
        EXPECT_EQ(zero.other, -1);
        EXPECT_EQ(zero.x, ReadNumber(zero.xText));
        // y is the engine's own value at that x, tiny but not rounded to 0.
        EXPECT_EQ(zero.yText, GraphValueAtText("x^2-2", zero.xText).text);
        EXPECT_EQ(zero.y, ReadNumber(zero.yText));
        EXPECT_LT(std::abs(zero.y), 1e-13);
    }
}

TEST(FindGraphPointsTest, ReportsZerosAtSignChangesAndTouchingPointsButNotAtJumps) {
    const struct {
        const char* function;
        Texts zeros;
    } cases[] = {
        {"1/x", {}},        // a pole on a grid sample: no value there
        {"1/(x-.01)", {}},  // a pole between grid samples
        {"int(x)-.5", {}},  // steps of int
        {"x-int(x)-.5",
         HalfSteps()},  // the saw's teeth: not where they step down  // the saw's teeth, steps down
        {"tan(x)",
         {"-12.5663706143592",
          "-9.42477796076938",
          "-6.28318530717959",
          "-3.14159265358979",
          "0",
          "3.14159265358979",
          "6.28318530717959",
          "9.42477796076938",
          "12.5663706143592"}},    // its zeros, not its poles
        {"x^2", {"0"}},            // touches 0 at a grid sample
        {"(x-1.01)^2", {"1.01"}},  // touches 0 between grid samples
        {"x^3", {"0"}},
        {"2*x-1", {".5"}},
        {"sqr(x)-1", {"1"}},     // no value left of 0
        {"x-1E-20", {"1E-20"}},  // close to 0: bisection by the doubles
        {"int(x)", {}},          // 0 on a stretch: no point to snap to
        {"x*x+1", {}},
    };
    for (const auto& [function, zeros] : cases)
        EXPECT_EQ(XTexts(PointsOf(GraphPointKind::Zero, {function})), zeros) << function;
}

TEST(FindGraphPointsTest, FindsStrictExtremaButNoPlateausJumpsOrPoles) {
    const struct {
        const char* function;
        Texts minima;
        Texts maxima;
    } cases[] = {
        {"x^2", {"0"}, {}},
        {"x^2-2*x", {"1"}, {}},
        {"(x-1.01)^2", {"1.01"}, {}},     // between grid samples
        {"abs(x-.0125)", {".0125"}, {}},  // a corner half-way between two grid samples
        // The top of a sine lies between grid samples; its stretch of equal 15-digit values is
        // centred on it, which gives its x to the last digit shown.
        {"sin(x)",
         {"-14.1371669411541",
          "-7.85398163397448",
          "-1.5707963267949",
          "4.71238898038469",
          "10.9955742875643"},
         {"-10.9955742875643",
          "-4.71238898038469",
          "1.5707963267949",
          "7.85398163397448",
          "14.1371669411541"}},
        {"int(x)", {}, {}},       // steps are plateaus
        {"int(abs(x))", {}, {}},  // a flat bottom
        {"x-int(x)", {}, {}},     // a saw: each tooth's top is a jump
        {"1/(x-.01)^2", {}, {}},  // a pole between grid samples
        {"1/x^2", {}, {}},        // a pole on a grid sample
        {"2*x+1", {}, {}},
    };
    for (const auto& [function, minima, maxima] : cases) {
        EXPECT_EQ(XTexts(PointsOf(GraphPointKind::Minimum, {function})), minima) << function;
        EXPECT_EQ(XTexts(PointsOf(GraphPointKind::Maximum, {function})), maxima) << function;
    }
}

TEST(FindGraphPointsTest, AFunctionThatDrawsANewValueAtEveryCallHasNoPoints) {
    // rnd gives another number for the same x at the next call: its sign changes and turns are
    // noise, and where it meets another function is no point either.
    EXPECT_EQ(FindGraphPoints(Texts{"rnd(1)*x-.5"}, kFrom, kTo).size(), 0u);
    EXPECT_EQ(FindGraphPoints(Texts{"rnd(x)"}, kFrom, kTo).size(), 0u);
    const std::vector<GraphPoint> points = FindGraphPoints(Texts{"x-.5", "rnd(1)"}, kFrom, kTo);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0].kind, GraphPointKind::Zero);
    EXPECT_EQ(points[0].xText, ".5");
}

TEST(FindGraphPointsTest, TheMinimumOfTheParabolaIsItsValueAtZero) {
    const std::vector<GraphPoint> minima = PointsOf(GraphPointKind::Minimum, {"", "x^2"});
    ASSERT_EQ(minima.size(), 1u);
    EXPECT_EQ(minima[0].function, 1);
    EXPECT_EQ(minima[0].x, 0);
    EXPECT_EQ(minima[0].yText, "0");
}

TEST(FindGraphPointsTest, FindsIntersectionsWhereBothFunctionsHaveValues) {
    const struct {
        std::vector<std::string> functions;
        Texts intersections;
    } cases[] = {
        {{"x", "4-x"}, {"2"}},
        {{"x^2", "2"}, {"-1.4142135623731", "1.4142135623731"}},
        {{"1/x", "-x"}, {}},                // they change order only across the pole
        {{"int(x)", "x-.5"}, HalfSteps()},  // and only across the steps
        {{"x", "x"}, {}},                   // equal everywhere: no point
        {{"sqr(x)", "1/x"}, {"1"}},
    };
    for (const auto& [functions, intersections] : cases) {
        const std::vector<GraphPoint> points = PointsOf(GraphPointKind::Intersection, functions);
        EXPECT_EQ(XTexts(points), intersections) << functions[0] << " and " << functions[1];
        for (const GraphPoint& point : points) {
            EXPECT_EQ(point.function, 0);
            EXPECT_EQ(point.other, 1);
            EXPECT_EQ(point.yText, GraphValueAtText(functions[0], point.xText).text);
        }
    }
}

TEST(FindGraphPointsTest, SortsByXThenKindAndStaysInTheRange) {
    const std::vector<std::string> functions = {"x", "", "4-x", "x^2-4"};
    const std::vector<GraphPoint> points = FindGraphPoints(functions, -3, 2.5);
    std::vector<std::string> lines;
    lines.reserve(points.size());
    for (const GraphPoint& point : points) lines.push_back(PointLine(point, functions));
    // x^2-4 meets x at (1 -+ sqr 17) / 2 and 4-x at (-1 -+ sqr 33) / 2, of which -3.37... is
    // outside [-3, 2.5]. At one x a zero comes first, then an extremum, then an intersection.
    // At 2.37228132326901 and ...902 the two differ by 3E-14 and -3E-14, alike to the engine's
    // 15 digits: the text farther from 0 is taken.
    EXPECT_EQ(lines,
              (Texts{"zero\tx^2-4\t-2\t0",
                     "intersection\tx\tx^2-4\t-1.56155281280883\t-1.56155281280883",
                     "zero\tx\t0\t0",
                     "minimum\tx^2-4\t0\t-4",
                     "zero\tx^2-4\t2\t0",
                     "intersection\tx\t4-x\t2\t2",
                     "intersection\t4-x\tx^2-4\t2.37228132326902\t1.62771867673098"}));
}

TEST(NextGraphPointTest, StepsFromPointToPointInEitherDirection) {
    const std::vector<std::string> functions = {"x^2-2", "x"};
    std::optional<GraphPoint> next =
        NextGraphPoint(functions, 0, GraphPointKind::Zero, -15, true, kFrom, kTo);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->xText, "-1.4142135623731");
    next = NextGraphPoint(functions, 0, GraphPointKind::Zero, next->x, true, kFrom, kTo);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->xText, "1.4142135623731");
    EXPECT_FALSE(NextGraphPoint(functions, 0, GraphPointKind::Zero, next->x, true, kFrom, kTo));
    next = NextGraphPoint(functions, 0, GraphPointKind::Zero, 0, false, kFrom, kTo);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->xText, "-1.4142135623731");

    // Minimum and maximum alike.
    next = NextGraphPoint(functions, 0, GraphPointKind::Maximum, -5, true, kFrom, kTo);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->kind, GraphPointKind::Minimum);
    EXPECT_EQ(next->xText, "0");

    // An intersection seen from the second function: it comes first, its value is y.
    next = NextGraphPoint(functions, 1, GraphPointKind::Intersection, 0, true, kFrom, kTo);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->function, 1);
    EXPECT_EQ(next->other, 0);
    EXPECT_EQ(next->xText, "2");
    EXPECT_EQ(next->yText, "2");

    EXPECT_FALSE(NextGraphPoint(functions, 2, GraphPointKind::Zero, 0, true, kFrom, kTo));
    EXPECT_FALSE(NextGraphPoint(functions, 1, GraphPointKind::Zero, 0, true, kFrom, kTo));
}

TEST(GraphTableTest, HasARowForEveryStepAndEmptyFieldsForNoNumber) {
    const std::vector<std::string> functions = {"1/x", "", "x^2"};
    const std::optional<GraphTable> table = GraphTable::Make(functions, -1, 1, 0.5);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->RowCount(), 5u);
    EXPECT_EQ(table->Slots(), (std::vector<int>{0, 2}));
    EXPECT_EQ(table->Headers(), (Texts{"1/x", "x^2"}));
    EXPECT_EQ(table->Row(0), (Texts{"-1", "-1", "1"}));
    EXPECT_EQ(table->Row(1), (Texts{"-.5", "-2", ".25"}));
    EXPECT_EQ(table->Row(2), (Texts{"0", "", "0"}));
    EXPECT_EQ(table->Row(4), (Texts{"1", "1", "1"}));
}

TEST(GraphTableTest, EndsAtTheLastStepThatReachesTheEnd) {
    const struct {
        double from, to, step;
        std::size_t rows;
        const char* last;
    } cases[] = {
        {0, 0.3, 0.1, 4, ".3"},  // .3 / .1 is a little less than 3
        {0, 1, 0.3, 4, ".9"},    // the last step before the end
        {5, 5, 1, 1, "5"},
        {5, 5, -1, 1, "5"},
        {2, -2, -1, 5, "-2"},
        {0, 1000, 0.1, 10001, "1000"},
    };
    for (const auto& [from, to, step, rows, last] : cases) {
        const std::optional<GraphTable> table = GraphTable::Make(Texts{"x"}, from, to, step);
        ASSERT_TRUE(table) << from << ":" << to << ":" << step;
        EXPECT_EQ(table->RowCount(), rows) << from << ":" << to << ":" << step;
        EXPECT_EQ(table->Row(rows - 1), (Texts{last, last}));
    }
}

TEST(GraphTableTest, RefusesARangeThatMakesNoTable) {
    const struct {
        double from, to, step;
        const char* error;
    } cases[] = {
        {0, 1, 0, "the step must not be 0"},
        {0, 1, -0.1, "the step leads away from the end of the table"},
        {0, 1, 1e-7, "the table would have more than 1000000 rows"},
        {0, HUGE_VAL, 1, "a bound is no number"},
        {0, 1, NAN, "the step is no number"},
    };
    for (const auto& [from, to, step, reason] : cases) {
        std::string error;
        EXPECT_FALSE(GraphTable::Make(Texts{"x"}, from, to, step, &error));
        EXPECT_EQ(error, reason);
    }
}

TEST(CsvTest, QuotesOnlyWhatNeedsIt) {
    EXPECT_EQ(CsvField("x^2"), "x^2");
    EXPECT_EQ(CsvField("x>0 and x<2"), "x>0 and x<2");
    EXPECT_EQ(CsvField("a,b"), "\"a,b\"");
    EXPECT_EQ(CsvField("say \"x\""), "\"say \"\"x\"\"\"");
    EXPECT_EQ(CsvField("a\nb"), "\"a\nb\"");
    const Texts fields = {"x", "a,b", "", "-.5"};
    EXPECT_EQ(CsvLine(fields), "x,\"a,b\",,-.5");
    EXPECT_EQ(CsvLine(Texts{}), "");
    // Joined as they stand: tab-separated text, or fields made CSV fields already.
    EXPECT_EQ(JoinFields(fields, '\t'), "x\ta,b\t\t-.5");
    EXPECT_EQ(JoinFields(Texts{CsvField("a,b"), CsvField("c")}, ','), "\"a,b\",c");
    EXPECT_EQ(JoinFields(Texts{}, ','), "");
}

TEST(PointLineTest, WritesKindFunctionsAndCoordinates) {
    const std::vector<std::string> functions = {"x^2-2", "x", "4-x"};
    GraphPoint point;
    point.kind = GraphPointKind::Maximum;
    point.function = 0;
    point.xText = "1.5";
    point.yText = "-.25";
    EXPECT_EQ(PointLine(point, functions), "maximum\tx^2-2\t1.5\t-.25");
    point.kind = GraphPointKind::Minimum;
    EXPECT_EQ(PointLine(point, functions), "minimum\tx^2-2\t1.5\t-.25");
    point.kind = GraphPointKind::Zero;
    EXPECT_EQ(PointLine(point, functions), "zero\tx^2-2\t1.5\t-.25");
    point.kind = GraphPointKind::Intersection;
    point.function = 1;
    point.other = 2;
    point.xText = "2";
    point.yText = "2";
    EXPECT_EQ(PointLine(point, functions), "intersection\tx\t4-x\t2\t2");
}

}  // namespace
}  // namespace abacor::test
