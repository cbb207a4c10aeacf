#pragma once
// Text rules of the script lines and the project file that only the script core has: comments.
// Blanks and letter case are the shared ones of abacor/common/text.h.

#include <string_view>

namespace abacor {

// The text before the first "/*". A comment has no closing mark: a "*/" is dropped with the rest.
std::string_view DropComment(std::string_view line);

}  // namespace abacor
