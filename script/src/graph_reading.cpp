#include "abacor/script/graph_reading.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <tuple>
#include <utility>

#include "abacor/common/result.h"
#include "abacor/engine.h"
#include "graph_sampling.h"

namespace abacor {

namespace {

// The grid the search for points walks: four samples to each of the window's 300 pixel columns
// when the range is the visible one. Two points closer together than a quarter column may be
// missed; a plot shows them as one anyway.
constexpr int kGridSteps = 1200;

// How much closer together the values at a refined bracket's ends must have come than they were
// on the grid. Closing in on a true zero or extremum of a continuous function brings them
// together by many powers of ten; across a jump (a step of int) they stay as far apart, across a
// pole they fly apart. A thousandth tells the two apart with room to spare on both sides.
constexpr double kContinuityShrink = 1e-3;

// Values at the two ends of a closed bracket that differ by less than this part of the larger
// tell nothing about which end is nearer the zero.
constexpr double kAlikeValues = 0.1;

// Enough for bisection from any bracket down to neighbouring doubles: a split at 0, at most 64
// halvings of the doubles' order between, and 53 of a bracket within one power of two; and for
// the search for a zero, where every other step at least halves the bracket, twice that.
constexpr int kMaxBisections = 256;
constexpr int kMaxRefinements = 2 * kMaxBisections;
// Golden-section steps for an extremum: 0.618^100 shrinks the bracket by 21 powers of ten, past
// what 15 digits tell apart; the tie search afterwards goes the rest of the way.
constexpr int kMaxGoldenSteps = 100;
// How often the top's stretch is looked for again from a better x beside it before the search
// gives up on a top it cannot close in on.
constexpr int kMaxClimbs = 2;
constexpr double kGolden = 0.3819660112501051;  // (3 - sqrt 5) / 2

// Whether a result text is a number: an error text ("Overflow", "Error (5)") or a console answer
// is read as 0 by the plot, but gives a function no value to read off.
bool BeginsWithNumber(std::string_view text) {
    if (text.starts_with('-')) text.remove_prefix(1);
    if (text.starts_with('.')) text.remove_prefix(1);
    return !text.empty() && text.front() >= '0' && text.front() <= '9';
}

GraphValue ValueOfResult(std::string text, double value) {
    GraphValue graphValue;
    graphValue.has = HasValue(text) && BeginsWithNumber(text) && std::isfinite(value);
    graphValue.value = value;
    graphValue.text = std::move(text);
    return graphValue;
}

// The x the engine sees for x: its number text read back. Every reading is made at such an x, so
// that the x reported is the one the value belongs to.
double EngineX(double x) {
    return ReadNumber(NumberText(x));
}

// x rounded to a thousandth of `step` or finer, a power of ten, so that a grid's x are the short
// numbers a user would type (.5, not .500000000000002 after the steps' rounding): a grid sample
// then hits a round zero or a round meeting point exactly.
double RoundedToStep(double x, double step) {
    const int exponent = static_cast<int>(std::floor(std::log10(step))) - 3;
    constexpr int kExactPowers = 22;  // 10^22 is the last power of ten a double holds exactly
    if (exponent < -kExactPowers || exponent > kExactPowers) return x;
    const double power = std::pow(10.0, std::abs(exponent));
    const double rounded =
        exponent < 0 ? std::round(x * power) / power : std::round(x / power) * power;
    return std::isfinite(rounded) ? rounded : x;
}

// The doubles in their order as integers, -0 and +0 alike, so that halving the distance between
// two keys splits a bracket of any width in at most 64 steps.
std::int64_t OrderKey(double x) {
    const auto bits = std::bit_cast<std::int64_t>(x);
    return bits >= 0 ? bits : -(bits & std::numeric_limits<std::int64_t>::max());
}

double OfOrderKey(std::int64_t key) {
    return key >= 0 ? std::bit_cast<double>(key) : -std::bit_cast<double>(-key);
}

// A point strictly inside [a, b] to split it at, if the doubles have one: 0 when the bracket holds
// both signs (so a point at 0 is found exactly), the middle when its ends are within a factor of
// two, else the middle of the doubles' order (a bracket from 1E-300 to 1 takes 64 splits, not a
// thousand).
double Split(double a, double b) {
    if (a < 0 && b > 0) return 0;
    const double small = std::min(std::abs(a), std::abs(b));
    const double large = std::max(std::abs(a), std::abs(b));
    if (small > 0 && large <= 2 * small) return a + (b - a) / 2;
    const std::int64_t keyA = OrderKey(a);
    const std::int64_t keyB = OrderKey(b);
    return OfOrderKey((keyA >> 1) + (keyB >> 1) + (keyA & keyB & 1));
}

// The number text next to x's towards `towards`, read back: x moved by one in its last digit
// (for 0, whose neighbours have no last digit, the middle of the doubles' order between).
double NextEngineX(double x, double towards) {
    if (x == 0) return EngineX(x < towards ? Split(x, towards) : Split(towards, x));
    constexpr int kDigitsAfterFirst = 14;
    double unit = std::pow(10.0, std::floor(std::log10(std::abs(x))) - kDigitsAfterFirst);
    // log10 may fall a power short at the start of a decade: then a tenth of the unit moves
    // nothing, and ten times it does.
    for (int tries = 0; tries < 3; ++tries, unit *= 10) {
        const double next = EngineX(towards > x ? x + unit : x - unit);
        if (next != x) return next;
    }
    return x;
}

// One function read at many x.
class FunctionReader {
public:
    explicit FunctionReader(std::string_view function) : m_sampler(function) {}

    GraphValue ValueAtText(std::string_view xText) {
        const double value = m_sampler.Evaluate(BracketedX(xText));
        return ValueOfResult(m_sampler.Result(), value);
    }

    // The number at x written as `xText`, or nothing.
    std::optional<double> AtText(std::string_view xText) {
        const double value = m_sampler.Evaluate(BracketedX(xText));
        const std::string& result = m_sampler.Result();
        if (!HasValue(result) || !BeginsWithNumber(result) || !std::isfinite(value))
            return std::nullopt;
        return value;
    }

    // The number at an x the engine sees as it stands (EngineX), or nothing.
    std::optional<double> At(double x) { return AtText(NumberText(x)); }

private:
    FunctionSampler m_sampler;
};

// A function's numbers at the grid's x, or nothing where it has none.
using GridValues = std::vector<std::optional<double>>;

// The grid over [from, to]: kGridSteps + 1 x as the engine sees them.
std::vector<double> GridOf(double from, double to) {
    std::vector<double> grid(kGridSteps + 1);
    const double step = (to - from) / kGridSteps;
    for (int index = 0; index <= kGridSteps; ++index) {
        const double x = std::lerp(from, to, static_cast<double>(index) / kGridSteps);
        grid[static_cast<std::size_t>(index)] =
            EngineX(step > 0 && std::isfinite(step) ? RoundedToStep(x, step) : x);
    }
    return grid;
}

// The samples looked at again to find a function that gives a new value at every call (rnd),
// at these parts of the grid.
constexpr std::array kSecondLooks = {0.25, 0.5, 0.75};

// A function's numbers on the grid. None at all for a function that gives a new number for the
// same x at the next call, as one that draws with rnd does: it has no point to find, and every
// look closer would only find more noise.
GridValues ValuesOnGrid(FunctionReader& reader, const std::vector<double>& grid) {
    GridValues values(grid.size());
    for (std::size_t step = 0; step < grid.size(); ++step) values[step] = reader.At(grid[step]);
    for (const double part : kSecondLooks) {
        const auto step =
            static_cast<std::size_t>(std::lround(part * static_cast<double>(grid.size() - 1)));
        const std::optional<double> again = reader.At(grid[step]);
        if (again != values[step]) return GridValues(grid.size());
    }
    return values;
}

// The zero inside a bracket [a, b] whose heights fa and fb have opposite signs, for a height
// (the function, or the difference of two) that `height` gives at x written as a text. Closed in
// on until no number text lies between the ends; then the end whose value is nearer 0. Nothing when
// the bracket closes on a jump or a pole rather than a zero (its ends' heights do not come
// together, kContinuityShrink) or on an x without a value.
template <typename Height>
std::optional<double> ZeroInBracket(double a, double fa, double b, double fb, Height height) {
    const double gridSpread = std::abs(fb - fa);
    // The values the next guess is drawn through: an end's own value, halved each time the other
    // end moves again while it stays (the Illinois rule), so that the guesses close in on the
    // zero from both sides rather than creep up on it from one.
    double weightA = fa;
    double weightB = fb;
    int lastMoved = 0;  // -1 a, 1 b
    bool bisect = false;
    for (int step = 0; step < kMaxRefinements; ++step) {
        const double width = b - a;
        double guess = bisect ? Split(a, b) : a + width * (weightA / (weightA - weightB));
        // Weights beyond the double range make no guess.
        if (!std::isfinite(guess)) guess = Split(a, b);
        std::string text = NumberText(guess);
        double middle = ReadNumber(text);
        if (!(a < middle && middle < b)) {
            // The guess is within a text of an end: the text next to that end, inwards, or the
            // ends are neighbours.
            const bool nearA = !(std::abs(guess - b) < std::abs(guess - a));
            middle = NextEngineX(nearA ? a : b, nearA ? b : a);
            if (!(a < middle && middle < b)) break;
            text = NumberText(middle);
        }
        const std::optional<double> fm = height(text);
        if (!fm) return std::nullopt;
        if (*fm == 0) return middle;
        if ((*fm < 0) == (fa < 0)) {
            a = middle;
            fa = *fm;
            weightA = *fm;
            if (lastMoved < 0) weightB /= 2;
            lastMoved = -1;
        } else {
            b = middle;
            fb = *fm;
            weightB = *fm;
            if (lastMoved > 0) weightA /= 2;
            lastMoved = 1;
        }
        // A guess that did not halve the bracket is followed by a halving: never slower than
        // bisection by more than twice, as across a jump or a pole, where guesses help little.
        bisect = !bisect && b - a > width / 2;
    }
    if (!(std::abs(fb - fa) <= gridSpread * kContinuityShrink)) return std::nullopt;
    // The engine's values at the two texts are often alike but for their sign (its intermediate
    // results are rounded to 15 digits too, so x^2-2 gives -1E-14 and 1E-14 either side of the
    // root of 2, written as the doubles nearest those): the zero is then as near the one as the
    // other, and the text of the larger magnitude is taken, as rounding half away from 0 would.
    const double nearer = std::min(std::abs(fa), std::abs(fb));
    const double farther = std::max(std::abs(fa), std::abs(fb));
    if (farther - nearer <= kAlikeValues * farther) return std::abs(a) >= std::abs(b) ? a : b;
    return std::abs(fa) <= std::abs(fb) ? a : b;
}

// Every x of the grid where `heights` has a zero: a sample that is exactly 0 between two that are
// not (a stretch of 0s is no point to snap to), and a sign change between neighbouring samples
// with values refined by ZeroInBracket.
template <typename Height>
std::vector<double> ZerosOnGrid(const std::vector<double>& grid, const GridValues& heights,
                                Height height) {
    std::vector<double> zeros;
    const auto isZero = [&](std::size_t step) {
        return step < grid.size() && heights[step] && *heights[step] == 0;
    };
    for (std::size_t step = 0; step < grid.size(); ++step) {
        if (isZero(step)) {
            if ((step == 0 || !isZero(step - 1)) && !isZero(step + 1)) zeros.push_back(grid[step]);
            continue;
        }
        if (step + 1 >= grid.size() || !heights[step] || !heights[step + 1]) continue;
        const double here = *heights[step];
        const double next = *heights[step + 1];
        if (next == 0 || (here < 0) == (next < 0)) continue;
        if (const std::optional<double> zero =
                ZeroInBracket(grid[step], here, grid[step + 1], next, height))
            zeros.push_back(*zero);
    }
    return zeros;
}

// A refined extremum: its x and the function's number there.
struct Turn {
    double x = 0;
    double value = 0;
};

// The strict extremum inside [lo, hi], grid samples whose values (gLo, gHi, the sense applied)
// are worse than `gridBest`, the value of the grid's samples between them, the first of which is
// at `gridBestX`; `sense` is 1 for a maximum, -1 for a minimum. Golden-section search on the
// engine's numbers finds the top. Its 15 digits make the numbers near the top equal over a
// stretch of x, and the middle of that stretch is the extremum, to nearly every digit x's text
// shows when the function is as steep on both sides; a sample that gives the top value with a
// shorter text (a grid sample at 1 for x^2-2*x) is kept instead, since the numbers cannot tell
// them apart. Nothing for a plateau (nothing better than the grid's equal samples, `flat`), for
// a jump or a pole (the values just outside the top's stretch do not come close to it,
// kContinuityShrink), or where a look finds no value.
std::optional<Turn> ExtremumInBracket(FunctionReader& reader, double sense, double lo, double gLo,
                                      double hi, double gHi, double gridBestX, double gridBest,
                                      bool flat) {
    // g is the function's number with the sense applied, so the search is for its maximum.
    const auto g = [&](double x) -> std::optional<double> {
        const std::optional<double> value = reader.At(x);
        if (!value) return std::nullopt;
        return sense * *value;
    };
    const double bestOnGrid = sense * gridBest;
    const double gridSpread = std::max(bestOnGrid - gLo, bestOnGrid - gHi);
    const double outerLo = lo;
    const double outerHi = hi;
    double bestX = gridBestX;
    double best = bestOnGrid;
    const auto note = [&](double x, double value) {
        if (value > best) {
            best = value;
            bestX = x;
        }
    };

    double c = EngineX(lo + kGolden * (hi - lo));
    double d = EngineX(hi - kGolden * (hi - lo));
    std::optional<double> gc = g(c);
    std::optional<double> gd = g(d);
    for (int step = 0; step < kMaxGoldenSteps; ++step) {
        if (!gc || !gd) return std::nullopt;
        note(c, *gc);
        note(d, *gd);
        if (!(lo < c && c < d && d < hi)) break;
        if (*gc > *gd) {
            hi = d;
            d = c;
            gd = gc;
            c = EngineX(lo + kGolden * (hi - lo));
            gc = g(c);
        } else if (*gc < *gd) {
            lo = c;
            c = d;
            gc = gd;
            d = EngineX(hi - kGolden * (hi - lo));
            gd = g(d);
        } else {
            lo = c;
            hi = d;
            c = EngineX(lo + kGolden * (hi - lo));
            d = EngineX(hi - kGolden * (hi - lo));
            gc = g(c);
            gd = g(d);
        }
    }
    if (flat && !(best > bestOnGrid)) return std::nullopt;

    // The stretch around bestX where the number equals best: each end by bisection between an
    // x inside (bestX) and one outside (the bracket's end on the grid, which is worse), which
    // ends beside the x just outside and its value.
    struct Edge {
        double inside = 0;
        double outside = 0;
        std::optional<double> outsideValue;
    };
    const auto edge = [&](double outside, double outsideValue) {
        Edge found{bestX, outside, outsideValue};
        for (int step = 0; step < kMaxBisections; ++step) {
            const double middle =
                EngineX(found.inside < found.outside ? Split(found.inside, found.outside)
                                                     : Split(found.outside, found.inside));
            if (middle == found.inside || middle == found.outside) break;
            const std::optional<double> value = g(middle);
            if (value && *value == best) {
                found.inside = middle;
            } else {
                found.outside = middle;
                found.outsideValue = value;
            }
        }
        return found;
    };
    // The search may stop a few texts short of the top, most of all where the top is the edge
    // of a jump (x-int(x) just left of 1): while the x beside the stretch is better, the stretch
    // is found again from there.
    Edge left;
    Edge right;
    for (int climb = 0;; ++climb) {
        left = edge(outerLo, gLo);
        right = edge(outerHi, gHi);
        if (!left.outsideValue || !right.outsideValue) return std::nullopt;
        const Edge& higher = *left.outsideValue >= *right.outsideValue ? left : right;
        if (!(*higher.outsideValue > best)) break;
        if (climb == kMaxClimbs) return std::nullopt;
        best = *higher.outsideValue;
        bestX = higher.outside;
    }
    if (!(std::max(best - *left.outsideValue, best - *right.outsideValue) <=
          gridSpread * kContinuityShrink))
        return std::nullopt;
    const double middle = EngineX(left.inside + (right.inside - left.inside) / 2);
    if (left.inside < right.inside && NumberText(middle).size() <= NumberText(bestX).size()) {
        const std::optional<double> value = g(middle);
        if (value && *value == best) bestX = middle;
    }
    return Turn{bestX, sense * best};
}

// The strict extrema of one function on the grid: where its values turn from rising to falling
// or back, between samples with values, a stretch of equal samples at the turn allowed.
std::vector<std::pair<GraphPointKind, Turn>> ExtremaOnGrid(FunctionReader& reader,
                                                           const std::vector<double>& grid,
                                                           const GridValues& values) {
    std::vector<std::pair<GraphPointKind, Turn>> turns;
    int lastSign = 0;
    // The first sample of the current stretch of equal values.
    std::size_t stretch = 0;
    for (std::size_t step = 1; step < grid.size(); ++step) {
        if (!values[step] || !values[step - 1]) {
            lastSign = 0;
            stretch = step;
            continue;
        }
        const double rise = *values[step] - *values[step - 1];
        const int sign = (rise > 0) - (rise < 0);
        if (sign == 0) continue;
        if (lastSign != 0 && sign != lastSign) {
            const GraphPointKind kind =
                lastSign > 0 ? GraphPointKind::Maximum : GraphPointKind::Minimum;
            const double sense = lastSign > 0 ? 1 : -1;
            const std::size_t before = stretch - 1;
            if (const std::optional<Turn> turn = ExtremumInBracket(reader,
                                                                   sense,
                                                                   grid[before],
                                                                   sense * *values[before],
                                                                   grid[step],
                                                                   sense * *values[step],
                                                                   grid[stretch],
                                                                   *values[stretch],
                                                                   step - stretch > 1))
                turns.emplace_back(kind, *turn);
        }
        lastSign = sign;
        stretch = step;
    }
    return turns;
}

// Which points a search looks for.
struct Wanted {
    bool zeros = true;
    bool extrema = true;
    bool intersections = true;
};

// What the search knows of one non-empty function.
struct Column {
    int slot = 0;
    FunctionReader reader;
    GridValues values;
};

GraphPoint PointAt(GraphPointKind kind, int function, int other, double x, FunctionReader& reader) {
    GraphPoint point;
    point.kind = kind;
    point.function = function;
    point.other = other;
    point.x = x;
    point.xText = NumberText(x);
    const GraphValue value = reader.ValueAtText(point.xText);
    point.y = value.value;
    point.yText = value.text;
    return point;
}

// The points of the functions in [from, to]; with `only`, those of that slot alone (its zeros
// and extrema, its intersections with every other function, reported with it first).
std::vector<GraphPoint> SearchPoints(std::span<const std::string> functions, double from, double to,
                                     std::optional<int> only, Wanted wanted) {
    std::vector<GraphPoint> points;
    if (!std::isfinite(from) || !std::isfinite(to)) return points;
    if (from > to) std::swap(from, to);
    const std::vector<double> grid = GridOf(from, to);

    std::vector<Column> columns;
    for (std::size_t slot = 0; slot < functions.size(); ++slot) {
        if (functions[slot].empty()) continue;
        const int slotNumber = static_cast<int>(slot);
        const bool needed = !only || *only == slotNumber || wanted.intersections;
        if (!needed) continue;
        columns.push_back({slotNumber, FunctionReader(functions[slot]), {}});
    }
    for (Column& column : columns) column.values = ValuesOnGrid(column.reader, grid);

    const auto inRange = [&](double x) { return from <= x && x <= to; };
    for (Column& column : columns) {
        if (only && *only != column.slot) continue;
        std::vector<double> zeroXs;
        if (wanted.zeros) {
            zeroXs = ZerosOnGrid(
                grid, column.values, [&](std::string_view x) { return column.reader.AtText(x); });
        }
        if (wanted.extrema || wanted.zeros) {
            for (const auto& [kind, turn] : ExtremaOnGrid(column.reader, grid, column.values)) {
                if (!inRange(turn.x)) continue;
                if (wanted.extrema)
                    points.push_back(PointAt(kind, column.slot, -1, turn.x, column.reader));
                // A zero that touches 0 without crossing it has no sign change to find it by.
                if (wanted.zeros && turn.value == 0) zeroXs.push_back(turn.x);
            }
        }
        for (const double x : zeroXs)
            if (inRange(x))
                points.push_back(PointAt(GraphPointKind::Zero, column.slot, -1, x, column.reader));
    }

    if (wanted.intersections) {
        for (std::size_t first = 0; first < columns.size(); ++first) {
            for (std::size_t second = first + 1; second < columns.size(); ++second) {
                Column& f = columns[first];
                Column& g = columns[second];
                if (only && *only != f.slot && *only != g.slot) continue;
                GridValues heights(grid.size());
                for (std::size_t step = 0; step < grid.size(); ++step)
                    if (f.values[step] && g.values[step])
                        heights[step] = *f.values[step] - *g.values[step];
                const auto height = [&](std::string_view x) -> std::optional<double> {
                    const std::optional<double> fx = f.reader.AtText(x);
                    if (!fx) return std::nullopt;
                    const std::optional<double> gx = g.reader.AtText(x);
                    if (!gx) return std::nullopt;
                    return *fx - *gx;
                };
                Column& mine = only && *only == g.slot ? g : f;
                const int other = &mine == &f ? g.slot : f.slot;
                for (const double x : ZerosOnGrid(grid, heights, height))
                    if (inRange(x))
                        points.push_back(PointAt(
                            GraphPointKind::Intersection, mine.slot, other, x, mine.reader));
            }
        }
    }

    const auto order = [](const GraphPoint& point) {
        return std::tuple(point.x, point.kind, point.function, point.other);
    };
    std::ranges::sort(points, {}, order);
    // The same point found twice (a zero at a grid sample that is also a touching extremum).
    const auto same = [](const GraphPoint& a, const GraphPoint& b) {
        return a.kind == b.kind && a.function == b.function && a.other == b.other &&
               a.xText == b.xText;
    };
    points.erase(std::unique(points.begin(), points.end(), same), points.end());
    return points;
}

}  // namespace

GraphValue GraphValueAtText(std::string_view function, std::string_view xText) {
    return FunctionReader(function).ValueAtText(xText);
}

GraphValue GraphValueAt(std::string_view function, double x) {
    return GraphValueAtText(function, NumberText(x));
}

std::optional<double> ValueOfXTerm(std::string_view term) {
    const std::string result = Calculate(term, false, false);
    if (result.empty() || !HasValue(result) || !BeginsWithNumber(result)) return std::nullopt;
    const double value = ReadNumber(result);
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

std::vector<GraphPoint> FindGraphPoints(std::span<const std::string> functions, double from,
                                        double to) {
    return SearchPoints(functions, from, to, std::nullopt, Wanted{});
}

std::optional<GraphPoint> NextGraphPoint(std::span<const std::string> functions, int function,
                                         GraphPointKind kind, double x, bool rightwards,
                                         double from, double to) {
    if (function < 0 || static_cast<std::size_t>(function) >= functions.size() ||
        functions[static_cast<std::size_t>(function)].empty())
        return std::nullopt;
    const bool extremum = kind == GraphPointKind::Minimum || kind == GraphPointKind::Maximum;
    const Wanted wanted{
        kind == GraphPointKind::Zero, extremum, kind == GraphPointKind::Intersection};
    const std::vector<GraphPoint> points = SearchPoints(functions, from, to, function, wanted);
    const auto fits = [&](const GraphPoint& point) {
        const bool kindFits = extremum ? point.kind == GraphPointKind::Minimum ||
                                             point.kind == GraphPointKind::Maximum
                                       : point.kind == kind;
        return kindFits && (rightwards ? point.x > x : point.x < x);
    };
    if (rightwards) {
        const auto found = std::ranges::find_if(points, fits);
        if (found != points.end()) return *found;
    } else {
        const auto found = std::ranges::find_if(points.rbegin(), points.rend(), fits);
        if (found != points.rend()) return *found;
    }
    return std::nullopt;
}

std::optional<GraphTable> GraphTable::Make(std::span<const std::string> functions, double from,
                                           double to, double step, std::string* error) {
    const auto fail = [&](std::string reason) -> std::optional<GraphTable> {
        if (error) *error = std::move(reason);
        return std::nullopt;
    };
    if (!std::isfinite(from) || !std::isfinite(to)) return fail("a bound is no number");
    if (!std::isfinite(step)) return fail("the step is no number");
    if (step == 0) return fail("the step must not be 0");
    // The steps from `from` to `to`, with room for the last step's rounding (0 to .3 in steps of
    // .1 is three steps, though .3 / .1 is a little less than 3).
    const double steps = (to - from) / step;
    if (steps < 0) return fail("the step leads away from the end of the table");
    const double wholeSteps = std::floor(steps + 1e-9);
    if (!(wholeSteps < static_cast<double>(kMaxRows)))
        return fail("the table would have more than " + std::to_string(kMaxRows) + " rows");
    GraphTable table;
    for (std::size_t slot = 0; slot < functions.size(); ++slot) {
        if (functions[slot].empty()) continue;
        table.m_slots.push_back(static_cast<int>(slot));
        table.m_functions.push_back(functions[slot]);
    }
    table.m_from = from;
    table.m_to = to;
    table.m_step = step;
    table.m_rows = static_cast<std::size_t>(wholeSteps) + 1;
    return table;
}

std::size_t GraphTable::RowCount() const {
    return m_rows;
}

const std::vector<int>& GraphTable::Slots() const {
    return m_slots;
}

const std::vector<std::string>& GraphTable::Headers() const {
    return m_functions;
}

double GraphTable::XOfRow(std::size_t row) const {
    const double x = m_from + static_cast<double>(row) * m_step;
    // The last row ends the table at `to` when the steps lead there but for rounding.
    if (row + 1 == m_rows && std::abs(x - m_to) <= std::abs(m_step) * 1e-9) return m_to;
    return x;
}

std::vector<std::string> GraphTable::Row(std::size_t row) const {
    std::vector<std::string> fields;
    fields.reserve(m_functions.size() + 1);
    const std::string xText = NumberText(XOfRow(row));
    fields.push_back(xText);
    for (const std::string& function : m_functions) {
        GraphValue value = GraphValueAtText(function, xText);
        fields.push_back(value.has ? std::move(value.text) : std::string());
    }
    return fields;
}

std::string CsvField(std::string_view field) {
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(field);
    std::string quoted = "\"";
    for (const char c : field) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

std::string JoinFields(std::span<const std::string> fields, char separator) {
    std::string line;
    for (std::size_t field = 0; field < fields.size(); ++field) {
        if (field > 0) line += separator;
        line += fields[field];
    }
    return line;
}

std::string CsvLine(std::span<const std::string> fields) {
    std::vector<std::string> quoted;
    quoted.reserve(fields.size());
    for (const std::string& field : fields) quoted.push_back(CsvField(field));
    return JoinFields(quoted, ',');
}

std::string PointLine(const GraphPoint& point, std::span<const std::string> functions) {
    const auto text = [&](int slot) {
        return slot >= 0 && static_cast<std::size_t>(slot) < functions.size()
                   ? functions[static_cast<std::size_t>(slot)]
                   : std::string();
    };
    std::string line;
    switch (point.kind) {
    case GraphPointKind::Zero: line = "zero"; break;
    case GraphPointKind::Minimum: line = "minimum"; break;
    case GraphPointKind::Maximum: line = "maximum"; break;
    case GraphPointKind::Intersection: line = "intersection"; break;
    }
    line += '\t' + text(point.function);
    if (point.kind == GraphPointKind::Intersection) line += '\t' + text(point.other);
    line += '\t' + point.xText + '\t' + point.yText;
    return line;
}

}  // namespace abacor
