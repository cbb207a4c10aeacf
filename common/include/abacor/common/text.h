#pragma once
// Text helpers that the engine and the script core both need: blanks, ASCII letter case and the
// replace-each-once of filling and preparation. They work on UTF-8 bytes and touch no byte
// outside ASCII, so a multi-byte character is never split or changed.

#include <cstddef>
#include <string>
#include <string_view>

namespace abacor {

// Removes blanks (the space character only; a tab is an ordinary character) at both ends.
std::string_view TrimBlanks(std::string_view text);

// The ASCII letters in lower or upper case; every other byte as it is.
constexpr char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
constexpr char AsciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
std::string AsciiLower(std::string_view text);
std::string AsciiUpper(std::string_view text);

// Whether the text holds an ASCII lower-case letter.
bool HasAsciiLower(std::string_view text);

// Characters of a UTF-8 text: bytes that do not continue a multi-byte character.
std::size_t Utf8Length(std::string_view text);
// The first `count` characters of a UTF-8 text (all of it when it is shorter).
std::string_view Utf8Prefix(std::string_view text, std::size_t count);

// Every occurrence of `find` in the text as it stands is replaced once, left to right; the
// inserted text is not searched again, so a replacement may itself hold `find`. Occurrences do
// not overlap ("aaa" with "aa" finds one). An empty `find` changes nothing.
std::string ReplaceEachOnce(std::string text, std::string_view find, std::string_view replacement);

}  // namespace abacor
