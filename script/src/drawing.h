#pragma once
// The drawing keywords of script lines and the draw code each stands for. A line made of a
// keyword and its arguments runs as "DRAW " + code + "," + the arguments. The codes and what
// each draws are the draw table of drawing.cpp.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace abacor {

// The code of an upper-case drawing keyword, or nothing for any other word ("DRAW" included).
std::optional<int> DrawCodeOfKeyword(std::string_view upperWord);

// What a code that draws makes of the fields of its line, field 0 being the code: how many it
// reads, what each is called, which must have a value for anything to be drawn, and which is
// the colour. For checking a line without running it.
struct DrawFields {
    int code = 0;
    std::size_t count = 0;  // the code and its arguments; fields past them are ignored
    std::array<std::string_view, 9> names{};
    std::array<std::size_t, 6> required{};  // 0 ends the list
    std::size_t colourField = 0;
};

// The fields of a code the draw table draws (or, for a function, logs); nothing for the labels
// and any other code, which are reported as unknown when run.
std::optional<DrawFields> DrawFieldsOfCode(double code);

}  // namespace abacor
