#pragma once
// What a caller can tell from an engine result text without reading it: the programs, the script
// core and the windows' parts (which keep the engine out) all ask the same question of it.

#include <string_view>

namespace abacor {

// Whether a result text stands for a value. A result beginning with "(" is the term given back
// unreduced, or the "()" of a vld that failed: it has none. Any other result is read as a number
// (ReadNumber), an error text or a console answer as 0.
constexpr bool HasValue(std::string_view result) {
    return !result.starts_with('(');
}

}  // namespace abacor
