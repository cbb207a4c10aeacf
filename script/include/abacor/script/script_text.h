#pragma once
// Text rules of the script lines and the project file that only the script core has: comments.
// Blanks and letter case are the shared ones of abacor/common/text.h.

#include <string>
#include <string_view>

namespace abacor {

// The text before the first "/*". A comment has no closing mark: a "*/" is dropped with the rest.
std::string_view DropComment(std::string_view line);

// A value the user entered for a display line, as it is kept: every comma becomes a point, as the
// calculator's preparation does with a typed term, so "3,5*20" computes 70 wherever the variable
// is read and shows as "3.5*20". A variable's text goes into terms as it is, after that
// preparation, so a comma left in it would never be read as a decimal point.
std::string EnteredValue(std::string_view text);

}  // namespace abacor
