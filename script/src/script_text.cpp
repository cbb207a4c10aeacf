#include "abacor/script/script_text.h"

namespace abacor {

std::string_view DropComment(std::string_view line) {
    return line.substr(0, line.find("/*"));
}

}  // namespace abacor
