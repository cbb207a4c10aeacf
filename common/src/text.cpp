/*
 * Small text helpers over std::string_view: trimming spaces, ASCII case changes and tests,
 * counting and cutting UTF-8 text by characters rather than bytes, and replacing every occurrence
 * of a text. The UTF-8 helpers share one test: a byte whose top two bits are 10 continues a
 * character, so each character is found at its lead byte.
 */
#include "abacor/common/text.h"

#include <algorithm>

namespace abacor {

std::string_view TrimBlanks(std::string_view text) {
    // Only the space counts as blank, so tabs and line ends are kept; an empty or all-space text
    // gives an empty view.
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    // The last non-space is found because the first was, so the length is never npos; "  ab "
    // gives first 2, last 3 and "ab".
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string AsciiLower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = AsciiLower(c);
    return lower;
}

std::string AsciiUpper(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) c = AsciiUpper(c);
    return upper;
}

bool HasAsciiLower(std::string_view text) {
    return std::ranges::any_of(text, [](char c) { return c >= 'a' && c <= 'z'; });
}

namespace {

constexpr bool ContinuesCharacter(char byte) {
    // Continuation bytes run from 0x80 to 0xBF.
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

}  // namespace

std::size_t Utf8Length(std::string_view text) {
    // Lead and ASCII bytes are counted once each, so "aé" is three bytes but two characters.
    return static_cast<std::size_t>(
        std::ranges::count_if(text, [](char byte) { return !ContinuesCharacter(byte); }));
}

std::string_view Utf8Prefix(std::string_view text, std::size_t count) {
    std::size_t end = 0;
    for (std::size_t seen = 0; end < text.size(); ++end) {
        // Stops at the lead byte of character number `count` (counted from 0), so "aéb" with count
        // 2 ends at index 3 and gives "aé"; with fewer characters the whole text comes back.
        if (!ContinuesCharacter(text[end]) && seen++ == count) break;
    }
    return text.substr(0, end);
}

std::string ReplaceEachOnce(std::string text, std::string_view find, std::string_view replacement) {
    // An empty search text would match at every position without moving forward.
    if (find.empty()) return text;
    std::size_t position = text.find(find);
    if (position == std::string::npos) return text;
    // Built apart from the text: inserted text must not be searched, and copying each kept piece
    // once costs linear time where replacing in place would move the tail at every occurrence.
    std::string result;
    result.reserve(text.size() + text.size() / 2);
    std::size_t copied = 0;
    while (position != std::string::npos) {
        result.append(text, copied, position - copied);
        result.append(replacement);
        // Matches do not overlap: "aaa" with "aa" replaces one and keeps the last "a".
        copied = position + find.size();
        position = text.find(find, copied);
    }
    result.append(text, copied);
    return result;
}

}  // namespace abacor
