#include "abacor/script/script_text.h"

#include <algorithm>

namespace abacor {

std::string_view DropComment(std::string_view line) {
    return line.substr(0, line.find("/*"));
}

std::string EnteredValue(std::string_view text) {
    std::string value(text);
    std::ranges::replace(value, ',', '.');
    return value;
}

}  // namespace abacor
