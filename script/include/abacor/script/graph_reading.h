#pragma once
// Reading values off graph mode's functions: the value of a function at any x exactly as the
// plot samples it, the points worth snapping to (zeros, minima, maxima, intersections) in a range
// of x, and a table of values. The window (trace, snapping, the Value at x and Table of values
// dialogs) and abacor-check (--table, --points) use the same code, so they find the same points.
// Plain C++ over the engine; nothing here draws.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace abacor {

// A function's value at one x, as the plot's sample gives it: the engine's result for the
// function text with every lower-case "x" replaced by "(" + the number text of x + ")". `has` is
// false where the result comes back unreduced ("(" first, where the plot leaves a gap) or is no
// number (an error text such as "Overflow", a console answer, which the plot draws at 0 but
// which give nothing to read off); `text` is the engine's result text as it stands, `value` the
// number it begins with.
struct GraphValue {
    bool has = false;
    double value = 0;
    std::string text;
};
GraphValue GraphValueAt(std::string_view function, double x);
// The same at an x given as the engine's number text (the Value at x dialog's term, evaluated).
GraphValue GraphValueAtText(std::string_view function, std::string_view xText);

// The x of a term typed for x (a dialog's field, a --table bound): the engine's value of the
// term in the full edition, or nothing when it has none.
std::optional<double> ValueOfXTerm(std::string_view term);

enum class GraphPointKind { Zero, Minimum, Maximum, Intersection };

// A point found on the functions: for an intersection `other` is the second function's slot,
// else -1. `x` and `y` are the point's coordinates, `y` being exactly what the engine gives for
// the function at `x`; the texts are both written as the engine writes numbers.
struct GraphPoint {
    GraphPointKind kind = GraphPointKind::Zero;
    int function = 0;
    int other = -1;
    double x = 0;
    double y = 0;
    std::string xText;
    std::string yText;
};

// Every zero, minimum, maximum and intersection of the non-empty functions (slots of
// `functions`, "" empty) with `from` <= x <= `to`, sorted by x (then by kind and slot); an
// intersection is reported once, for the lower slot, with `other` the higher. The functions are
// sampled at 1201 x across the range (four to a pixel column when it is the visible range).
// - A zero is a sign change between neighbouring samples (or a sample exactly 0 between two that
//   are not), closed in on until no number text of x lies between the bracket's ends; the end
//   whose value is nearer 0 is the zero, and where the two values are alike but for their sign
//   (the engine's 15 digits cannot tell) the one farther from 0. A function that touches 0 has a
//   zero where its extremum's value is 0.
// - A sign change is no zero where the values at the closing bracket's ends do not come together
//   to a thousandth of their spread on the samples: across a step of int they stay apart, across
//   a pole (1/x at 0) they grow; nor where an x inside has no value.
// - An extremum is where the samples turn from rising to falling or back; golden-section search
//   on the engine's values finds the top, and x is the middle of the stretch where the value
//   equals the top (or a sample with a shorter text that gives the same value). No extremum on a
//   flat stretch (a step of int), nor where the values beside the top stay apart from it (the
//   edge of a jump, a pole).
// - An intersection is a zero of the difference of two functions where both have values.
// - A function that gives another value for the same x at the next call (one that draws with
//   rnd) has no points, and meets no other function.
std::vector<GraphPoint> FindGraphPoints(std::span<const std::string> functions, double from,
                                        double to);

// The next point of `kind` of the function in slot `function` strictly to the right of `x`
// (`rightwards`) or to its left, within [from, to]; for an intersection with any other plotted
// function. Nothing when there is none there.
std::optional<GraphPoint> NextGraphPoint(std::span<const std::string> functions, int function,
                                         GraphPointKind kind, double x, bool rightwards,
                                         double from, double to);

// A table of values: x from `from` to `to` in steps of `step` (the sign of `step` must lead from
// `from` to `to`; the last row is `to` or the last step before it), each row x and every
// non-empty function's value there. Rows are computed on demand, so a dialog can fill a large
// table in steps.
class GraphTable {
public:
    // Nothing, with `error` set to the reason, when the range or step makes no table (a step of
    // 0 or one that leads away from `to`, a bound that is no number, more than kMaxRows rows).
    static std::optional<GraphTable> Make(std::span<const std::string> functions, double from,
                                          double to, double step, std::string* error = nullptr);
    static constexpr std::size_t kMaxRows = 1'000'000;

    std::size_t RowCount() const;
    // The functions in the table's columns, by slot, and their texts (the column headers).
    const std::vector<int>& Slots() const;
    const std::vector<std::string>& Headers() const;
    double XOfRow(std::size_t row) const;
    // Row `row`: x's text and each column's value text, "" where the function has no number.
    std::vector<std::string> Row(std::size_t row) const;

private:
    GraphTable() = default;
    std::vector<int> m_slots;
    std::vector<std::string> m_functions;
    double m_from = 0;
    double m_to = 0;
    double m_step = 0;
    std::size_t m_rows = 0;
};

// One CSV field (RFC 4180: quoted when it holds a comma, a quote or a line break, quotes
// doubled); fields joined by `separator` as they stand, nothing quoted (tab-separated text, or
// fields already made CSV fields); and a CSV line, each field made a CSV field and joined by ','.
std::string CsvField(std::string_view field);
std::string JoinFields(std::span<const std::string> fields, char separator);
std::string CsvLine(std::span<const std::string> fields);

// One line of `abacor-check --points`: "zero<TAB>F<TAB>x<TAB>y", "minimum"/"maximum" likewise,
// "intersection<TAB>F<TAB>G<TAB>x<TAB>y", F and G the functions' texts.
std::string PointLine(const GraphPoint& point, std::span<const std::string> functions);

}  // namespace abacor
