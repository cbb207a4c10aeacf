// The drawing commands of a script run: the keywords, the draw table, and how a DRAW line's
// fields become a shape on the canvas and a log entry.
#include "drawing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string>
#include <utility>

#include "abacor/common/result.h"
#include "abacor/common/text.h"
#include "abacor/engine.h"
#include "script_run.h"
#include "script_terms.h"

namespace abacor {

namespace {

struct Keyword {
    std::string_view word;
    int code;
};

constexpr auto kKeywords = std::to_array<Keyword>({
    // Labels.
    {"LBL", 0},
    {"LABEL", 0},
    {"CLB", 1},
    {"LBC", 1},
    {"CLBL", 1},
    {"LBLC", 1},
    {"CLABEL", 1},
    {"LABELC", 1},
    {"CENTEREDLBL", 1},
    {"LBLCENTERED", 1},
    {"CENTEREDLABEL", 1},
    {"LABELCENTERED", 1},
    // Pixels and points.
    {"PXL", 10},
    {"PIXEL", 10},
    {"DOT", 11},
    {"POINT", 11},
    // Lines and rectangles.
    {"LIN", 20},
    {"LINE", 20},
    {"RCT", 21},
    {"RECT", 21},
    {"RECTANGLE", 21},
    {"FRC", 22},
    {"RCF", 22},
    {"FRCT", 22},
    {"RCTF", 22},
    {"FRECT", 22},
    {"RECTF", 22},
    {"FILLEDRECT", 22},
    {"RECTFILLED", 22},
    {"RECTANGLEF", 22},
    {"FRECTANGLE", 22},
    {"FILLEDRECTANGLE", 22},
    {"RECTANGLEFILLED", 22},
    // Circles and ellipses.
    {"CRC", 30},
    {"CIRC", 30},
    {"CIRCLE", 30},
    {"EEL", 39},
    {"ELE", 39},
    {"EELL", 39},
    {"ELLE", 39},
    {"ENHELL", 39},
    {"ELLENH", 39},
    {"ENHANCEDELL", 39},
    {"ELLENHANCED", 39},
    {"EELLIPSE", 39},
    {"ELLIPSEE", 39},
    {"ENHELLIPSE", 39},
    {"ELLIPSEENH", 39},
    {"ENHANCEDELLIPSE", 39},
    {"ELLIPSEENHANCED", 39},
    // Functions.
    {"FNC", 90},
    {"FUNC", 90},
    {"FUNCTION", 90},
});

// Script coordinates: the origin at the canvas's centre pixel, 1.4 pixels to the unit, y up.
constexpr double kScale = 1.4;

double CanvasX(const DrawField& field) {
    return kCanvasCentre + kScale * field.Number();
}

double CanvasY(const DrawField& field) {
    return kCanvasCentre - kScale * field.Number();
}

// What a drawn code does with its fields, field 0 being the code: draw in `colour`, or, for a
// function, put the fields in order for the log.
using DrawFunction = void (*)(Canvas& canvas, std::span<DrawField> fields, Rgb colour);

void DrawPixel(Canvas& canvas, std::span<DrawField> f, Rgb colour) {
    canvas.SetPixel(CanvasX(f[1]), CanvasY(f[2]), colour);
}

// A dot five pixels wide: the centre and two crossing rectangles around it.
void DrawPoint(Canvas& canvas, std::span<DrawField> f, Rgb colour) {
    const double x = CanvasX(f[1]);
    const double y = CanvasY(f[2]);
    canvas.SetPixel(x, y, colour);
    canvas.Rectangle(x - 1, y - 2, x + 1, y + 2, colour);
    canvas.Rectangle(x - 2, y - 1, x + 2, y + 1, colour);
}

void DrawLine(Canvas& canvas, std::span<DrawField> f, Rgb colour) {
    canvas.Line(CanvasX(f[1]), CanvasY(f[2]), CanvasX(f[3]), CanvasY(f[4]), colour);
}

void DrawRectangle(Canvas& canvas, std::span<DrawField> f, Rgb colour) {
    canvas.Rectangle(CanvasX(f[1]), CanvasY(f[2]), CanvasX(f[3]), CanvasY(f[4]), colour);
}

void DrawFilledRectangle(Canvas& canvas, std::span<DrawField> f, Rgb colour) {
    canvas.FilledRectangle(CanvasX(f[1]), CanvasY(f[2]), CanvasX(f[3]), CanvasY(f[4]), colour);
}

void DrawCircle(Canvas& canvas, std::span<DrawField> f, Rgb colour) {
    canvas.Circle(CanvasX(f[1]), CanvasY(f[2]), kScale * f[3].Number(), colour);
}

// Angles and aspect go to the canvas unscaled.
void DrawEllipse(Canvas& canvas, std::span<DrawField> f, Rgb colour) {
    canvas.Ellipse(CanvasX(f[1]),
                   CanvasY(f[2]),
                   kScale * f[3].Number(),
                   f[5].Number(),
                   f[6].Number(),
                   f[7].Number(),
                   colour);
}

// A function draws nothing; its x range, fields 6 and 7, is put in order for the log. A missing
// or failed end of the range takes the default, and an empty range becomes the default.
void OrderFunctionRange(Canvas& /*canvas*/, std::span<DrawField> f, Rgb /*colour*/) {
    DrawField& from = f[6];
    DrawField& to = f[7];
    if (!from.ok) from.value = "-100";
    if (!to.ok) to.value = "100";
    if (to.Number() < from.Number()) {
        std::swap(from.value, to.value);
    } else if (to.Number() == from.Number()) {
        from.value = "-100";
        to.value = "100";
    }
}

// Everything about one draw code.
struct DrawCode {
    int code;
    MessageId message;                    // logged for a line that draws
    std::array<std::size_t, 6> required;  // fields that must have a value; 0 ends the list
    std::size_t colourField;
    DrawFunction draw;  // nullptr: the code draws nothing and is reported like an unknown one
    // The fields the code reads, itself first; what follows them is read but never used.
    std::array<std::string_view, 9> names;
};

constexpr std::array<std::string_view, 9> kLabelFields = {"code", "x", "y", "colour", "text"};
constexpr std::array<std::string_view, 9> kPointFields = {"code", "x", "y", "colour"};
constexpr std::array<std::string_view, 9> kBoxFields = {"code", "x1", "y1", "x2", "y2", "colour"};
constexpr std::array<std::string_view, 9> kCircleFields = {"code", "x", "y", "r", "colour"};
constexpr std::array<std::string_view, 9> kEllipseFields = {
    "code", "x", "y", "r", "colour", "start", "end", "aspect"};
constexpr std::array<std::string_view, 9> kFunctionFields = {
    "code", "x1", "y1", "x2", "y2", "colour", "from", "to", "f(x)"};

constexpr auto kDrawCodes = std::to_array<DrawCode>({
    // Labels have their keywords and messages, but nothing draws them.
    {0, MessageId::DrawDescription, {}, 3, nullptr, kLabelFields},
    {1, MessageId::DrawInformation, {}, 3, nullptr, kLabelFields},
    {10, MessageId::DrawPixel, {1, 2}, 3, DrawPixel, kPointFields},
    {11, MessageId::DrawPoint, {1, 2}, 3, DrawPoint, kPointFields},
    {20, MessageId::DrawLine, {1, 2, 3, 4}, 5, DrawLine, kBoxFields},
    {21, MessageId::DrawRectangle, {1, 2, 3, 4}, 5, DrawRectangle, kBoxFields},
    {22, MessageId::DrawFilledRectangle, {1, 2, 3, 4}, 5, DrawFilledRectangle, kBoxFields},
    {30, MessageId::DrawCircle, {1, 2, 3}, 4, DrawCircle, kCircleFields},
    {39, MessageId::DrawEllipse, {1, 2, 3, 5, 6, 7}, 4, DrawEllipse, kEllipseFields},
    {90, MessageId::DrawFunction, {1, 2, 3, 4}, 5, OrderFunctionRange, kFunctionFields},
});

// The fields a row can name: the code and seven arguments. Fields left out count as having no
// value.
constexpr std::size_t kFieldsNamed = 8;
static_assert(std::ranges::all_of(kDrawCodes, [](const DrawCode& row) {
    return row.colourField < kFieldsNamed &&
           std::ranges::all_of(row.required,
                               [](std::size_t field) { return field < kFieldsNamed; });
}));

const DrawCode* FindDrawCode(double code) {
    for (const DrawCode& row : kDrawCodes)
        if (code == row.code) return &row;
    return nullptr;
}

// Fields of a DRAW line read at most: the code and 254 arguments.
constexpr std::size_t kMaxDrawFields = 255;
// No message has a marker above "$8".
constexpr auto kMarkers =
    std::to_array<std::string_view>({"", "$1", "$2", "$3", "$4", "$5", "$6", "$7", "$8"});

// The palette colour a colour field names. A field without a value, or with a number outside 0
// to 15, becomes "0": black, and logged so.
Rgb TakeColour(DrawField& field) {
    const double number = field.Number();
    if (field.ok && number >= 0 && number <= 15)
        return kPalette[static_cast<std::size_t>(std::nearbyint(number))];
    field.value = "0";
    return kPalette[0];
}

}  // namespace

std::optional<DrawFields> DrawFieldsOfCode(double code) {
    const DrawCode* row = FindDrawCode(code);
    if (!row || !row->draw) return std::nullopt;
    DrawFields fields{row->code, 0, row->names, row->required, row->colourField};
    while (fields.count < fields.names.size() && !fields.names[fields.count].empty())
        ++fields.count;
    return fields;
}

std::optional<int> DrawCodeOfKeyword(std::string_view upperWord) {
    for (const Keyword& keyword : kKeywords)
        if (keyword.word == upperWord) return keyword.code;
    return std::nullopt;
}

double DrawField::Number() const {
    return ReadNumber(value);
}

void ScriptRun::Draw(std::string_view arguments, std::string_view storedLine) {
    // The code is read from the field as written, never calculated.
    const DrawCode* row = FindDrawCode(ReadNumber(SplitField(arguments).first));
    if (!row || !row->draw) {
        m_log.Report(MessageId::UnknownDrawMethod, storedLine, LogCategory::Errors);
        return;
    }

    const std::size_t count = ReadDrawFields(arguments);
    for (const std::size_t required : row->required)
        if (required != 0 && !m_fields[required].ok) return;
    const Rgb colour = TakeColour(m_fields[row->colourField]);
    row->draw(m_canvas, m_fields, colour);

    // Marker "$j" takes field j, filled from the highest down so that "$1" goes last; fields past
    // the highest marker change nothing. The ellipse message calls its markers 4 to 7 start,
    // end, aspect and colour, while its fields 4 to 7 are colour, start, end and aspect; the log
    // shows the fields in their own order all the same.
    std::string message = MessageText(row->message);
    for (std::size_t marker = std::min(count - 1, kMarkers.size() - 1); marker >= 1; --marker)
        message = FillMarker(std::move(message), kMarkers[marker], m_fields[marker].value);
    m_log.Append("  " + std::move(message), LogCategory::Display);
}

// Reads the fields of `arguments`, the code first, each calculated as "int((" + field +
// ")*100)/100" so that it is rounded down to two decimals. Answers how many were read; m_fields
// holds at least kFieldsNamed, those left out without a value.
std::size_t ScriptRun::ReadDrawFields(std::string_view arguments) {
    m_fields.clear();
    ForEachField(arguments, [&](std::string_view text) {
        m_term.assign("int((").append(text).append(")*100)/100");
        DrawField& field = m_fields.emplace_back();
        field.value = Calculate(m_term);
        field.ok = !field.value.empty() && HasValue(field.value);
        return m_fields.size() < kMaxDrawFields;
    });
    const std::size_t count = m_fields.size();
    if (count < kFieldsNamed) m_fields.resize(kFieldsNamed);
    return count;
}

}  // namespace abacor
