// The drawing commands of a script run: a DRAW line's fields, the shape it draws on the canvas
// and its log message.
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "abacor/common/text.h"
#include "abacor/engine.h"
#include "abacor/script/script_session.h"
#include "script_terms.h"

namespace abacor {

namespace {

// Fields of a DRAW line read at most: the code and 254 arguments.
constexpr std::size_t kMaxDrawFields = 255;

// Script coordinates: the origin at the canvas's centre pixel, 1.4 pixels to the unit, y up.
constexpr double kOrigin = 152;
constexpr double kScale = 1.4;

// What each drawn code needs: the fields that must have a value and the one naming the colour.
struct DrawCode {
    int code;
    std::array<int, 6> required;  // field numbers; 0 ends the list (field 0 is the code)
    std::size_t colourField;
};

constexpr auto kDrawCodes = std::to_array<DrawCode>({
    {10, {1, 2}, 3},              // pixel x, y
    {11, {1, 2}, 3},              // point x, y
    {20, {1, 2, 3, 4}, 5},        // line x1, y1, x2, y2
    {21, {1, 2, 3, 4}, 5},        // rectangle
    {22, {1, 2, 3, 4}, 5},        // filled rectangle
    {30, {1, 2, 3}, 4},           // circle x, y, r
    {39, {1, 2, 3, 5, 6, 7}, 4},  // ellipse x, y, r, colour, start, end, aspect
    {90, {1, 2, 3, 4}, 5},        // function x1, y1, x2, y2, colour, from, to, f(x)
});

const DrawCode* FindDrawCode(double code) {
    for (const DrawCode& drawCode : kDrawCodes)
        if (code == drawCode.code) return &drawCode;
    return nullptr;
}

// One field of a DRAW line: its value, rounded down to two decimals by the engine, and whether
// that is a value at all.
struct Field {
    std::string value;
    bool ok = false;

    double Number() const { return ReadNumber(value); }
};

}  // namespace

void ScriptSession::Draw(std::string_view arguments, std::string_view storedLine) {
    // The code is read from the field as written, never calculated.
    const DrawCode* drawCode = FindDrawCode(ReadNumber(SplitField(arguments).first));
    if (!drawCode) {
        Report(MessageId::UnknownDrawMethod, storedLine, LogCategory::Errors);
        return;
    }

    std::vector<Field> fields;
    std::string term;
    for (std::string_view rest = arguments; fields.size() < kMaxDrawFields;) {
        const auto [text, next] = SplitField(rest);
        term.assign("int((").append(text).append(")*100)/100");
        Field field;
        field.value = Calculate(term);
        field.ok = !field.value.empty() && !IsErrorResult(field.value);
        fields.push_back(std::move(field));
        if (text.size() == rest.size()) break;  // no "," left
        rest = next;
    }
    const std::size_t count = fields.size();
    // Fields left out count as having no value; they are never logged.
    fields.resize(std::max<std::size_t>(count, 8));

    for (const int required : drawCode->required)
        if (required != 0 && !fields[static_cast<std::size_t>(required)].ok) return;

    Field& colourField = fields[drawCode->colourField];
    Rgb colour = kPalette[0];
    const double colourNumber = colourField.Number();
    if (colourField.ok && colourNumber >= 0 && colourNumber <= 15) {
        colour = kPalette[static_cast<std::size_t>(std::nearbyint(colourNumber))];
    } else {
        colourField.value = "0";
    }

    const auto x = [&](std::size_t field) { return kOrigin + kScale * fields[field].Number(); };
    const auto y = [&](std::size_t field) { return kOrigin - kScale * fields[field].Number(); };
    switch (drawCode->code) {
    case 10: m_canvas.SetPixel(x(1), y(2), colour); break;
    case 11: {
        // A dot five pixels wide: the centre and two crossing rectangles around it.
        const double cx = x(1);
        const double cy = y(2);
        m_canvas.SetPixel(cx, cy, colour);
        m_canvas.Rectangle(cx - 1, cy - 2, cx + 1, cy + 2, colour);
        m_canvas.Rectangle(cx - 2, cy - 1, cx + 2, cy + 1, colour);
        break;
    }
    case 20: m_canvas.Line(x(1), y(2), x(3), y(4), colour); break;
    case 21: m_canvas.Rectangle(x(1), y(2), x(3), y(4), colour); break;
    case 22: m_canvas.FilledRectangle(x(1), y(2), x(3), y(4), colour); break;
    case 30: m_canvas.Circle(x(1), y(2), kScale * fields[3].Number(), colour); break;
    case 39:
        // Angles and aspect go to the canvas unscaled.
        m_canvas.Ellipse(x(1),
                         y(2),
                         kScale * fields[3].Number(),
                         fields[5].Number(),
                         fields[6].Number(),
                         fields[7].Number(),
                         colour);
        break;
    case 90: {
        // A function draws nothing; its x range is put in order for the log. A missing or
        // failed end of the range takes the default, and an empty range becomes the default.
        Field& from = fields[6];
        Field& to = fields[7];
        if (!from.ok) from.value = "-100";
        if (!to.ok) to.value = "100";
        if (to.Number() < from.Number()) {
            std::swap(from.value, to.value);
        } else if (to.Number() == from.Number()) {
            from.value = "-100";
            to.value = "100";
        }
        break;
    }
    default: break;
    }

    // Marker "$j" takes field j, filled from the highest down so that "$1" goes last. No message
    // has a marker above "$8", so fields past it change nothing. The ellipse message calls its
    // markers 4 to 7 start, end, aspect and colour, while its fields 4 to 7 are colour, start, end
    // and aspect; the log shows the fields in their own order all the same.
    std::string message = MessageText(static_cast<MessageId>(400 + drawCode->code));
    constexpr std::size_t kHighestMarker = 8;
    for (std::size_t marker = std::min(count - 1, kHighestMarker); marker >= 1; --marker)
        message =
            FillMarker(std::move(message), "$" + std::to_string(marker), fields[marker].value);
    AppendLog("  " + std::move(message), LogCategory::Display);
}

}  // namespace abacor
