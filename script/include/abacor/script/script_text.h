#pragma once
// Text rules shared by the project file and the script lines: blanks, letter case and comments.
// All work on UTF-8 bytes and leave every non-ASCII byte as it is.

#include <string>
#include <string_view>

namespace abacor {

// Removes blanks (the space character only; a tab is an ordinary character) at both ends.
std::string_view TrimBlanks(std::string_view text);

// Upper-cases the ASCII letters. Section headers and command words are ASCII in practice, and
// leaving other bytes alone can never break a multi-byte character.
std::string AsciiUpperCase(std::string_view text);

// The text before the first "/*". A comment has no closing mark: a "*/" is dropped with the rest.
std::string_view DropComment(std::string_view line);

}  // namespace abacor
