#pragma once
// The drawing keywords of script lines and the draw code each stands for. A line made of a
// keyword and its arguments runs as "DRAW " + code + "," + the arguments. The codes and what
// each draws are the draw table of drawing.cpp.

#include <optional>
#include <string_view>

namespace abacor {

// The code of an upper-case drawing keyword, or nothing for any other word ("DRAW" included).
std::optional<int> DrawCodeOfKeyword(std::string_view upperWord);

}  // namespace abacor
