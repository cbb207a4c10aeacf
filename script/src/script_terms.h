#pragma once
// How script lines are cut into their parts.

#include <string_view>
#include <utility>

namespace abacor {

// The text before the first "," (all of it when there is none) and the text after that ",".
inline std::pair<std::string_view, std::string_view> SplitField(std::string_view text) {
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) return {text, {}};
    return {text.substr(0, comma), text.substr(comma + 1)};
}

// Calls `visit` with each field of `text` from the left: the texts between its commas, empty ones
// included, so a text without "," is one field. Stops early when `visit` answers false.
template <typename Visit>
void ForEachField(std::string_view text, Visit visit) {
    for (;;) {
        const auto [field, rest] = SplitField(text);
        if (!visit(field) || field.size() == text.size()) return;
        text = rest;
    }
}

// The command word of a line (the text before its first blank) and its arguments (the text
// after that blank).
inline std::pair<std::string_view, std::string_view> SplitCommand(std::string_view line) {
    const std::size_t blank = line.find(' ');
    if (blank == std::string_view::npos) return {line, {}};
    return {line.substr(0, blank), line.substr(blank + 1)};
}

}  // namespace abacor
