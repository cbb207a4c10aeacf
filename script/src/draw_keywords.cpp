/*
 * Turns a DRAW keyword that is already in upper case into its numeric draw code, by searching a
 * fixed table of spellings. Several spellings share one code.
 */
#include "draw_keywords.h"

#include <array>

namespace abacor {

namespace {

struct Keyword {
    std::string_view word;
    int code;
};

// Codes group by kind: 0 and 1 labels, 10 and 11 pixels and points, 20 to 22 lines and rectangles,
// 30 and 39 circles and ellipses, 90 functions. Each word appears once, and a plain ELLIPSE is not
// listed.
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

}  // namespace

// The match is exact, so lower case, blanks or an empty word give nullopt.
std::optional<int> DrawCodeOfKeyword(std::string_view upperWord) {
    for (const Keyword& keyword : kKeywords)
        if (keyword.word == upperWord) return keyword.code;
    return std::nullopt;
}

}  // namespace abacor
