#pragma once
// Text rules of the script lines and the project file that only the script core has: comments.
// Blanks and letter case are the shared ones of abacor/common/text.h.

#include <string>
#include <string_view>

namespace abacor {

// The text before the first "/*". A comment has no closing mark: a "*/" is dropped with the rest.
std::string_view DropComment(std::string_view line);

// A value the user entered for a display line, as it is kept: a number written with one decimal
// comma ("3,5", "-0,25", "1,5E3") gets a point in its place, as the calculator reads it; any other
// text stays as typed ("1.000,5", "a,b", "2*3").
std::string EnteredValue(std::string_view text);

}  // namespace abacor
