#include "abacor/script/script_text.h"

#include <cstddef>

namespace abacor {

std::string_view DropComment(std::string_view line) {
    return line.substr(0, line.find("/*"));
}

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The end of the run of digits that starts at `at`.
std::size_t SkipDigits(std::string_view text, std::size_t at) {
    while (at < text.size() && IsDigit(text[at])) ++at;
    return at;
}

// Where the decimal comma of a number such as "-1,5E3" stands, or npos when the text is not one:
// an optional sign, digits, one comma, digits (one digit at least in all), an optional exponent.
std::size_t DecimalCommaOfNumber(std::string_view text) {
    std::size_t at = 0;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    const std::size_t wholeStart = at;
    at = SkipDigits(text, at);
    const std::size_t comma = at;
    if (comma >= text.size() || text[comma] != ',') return std::string_view::npos;
    at = SkipDigits(text, comma + 1);
    if (comma == wholeStart && at == comma + 1) return std::string_view::npos;
    if (at < text.size() && (text[at] == 'E' || text[at] == 'e')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
        const std::size_t exponentStart = at;
        at = SkipDigits(text, at);
        if (at == exponentStart) return std::string_view::npos;
    }
    return at == text.size() ? comma : std::string_view::npos;
}

}  // namespace

std::string EnteredValue(std::string_view text) {
    std::string value(text);
    const std::size_t comma = DecimalCommaOfNumber(text);
    if (comma != std::string_view::npos) value[comma] = '.';
    return value;
}

}  // namespace abacor
