#pragma once
// Text helpers of the engine: the replacement primitives, character sets and case mapping.
// Everything works on UTF-8 bytes; a multi-byte character is never split. The helpers the script
// core needs as well (blanks, ASCII case, replace-each-once) are in abacor/common/text.h.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace abacor::detail {

// A set of bytes, tested in constant time.
class CharSet {
public:
    constexpr CharSet() = default;
    constexpr explicit CharSet(std::string_view members) { Add(members); }
    constexpr void Add(std::string_view members) {
        for (const char c : members) m_bits[static_cast<unsigned char>(c)] = true;
    }
    constexpr bool Contains(char c) const { return m_bits[static_cast<unsigned char>(c)]; }
    constexpr bool ContainsAny(std::string_view text) const {
        for (const char c : text)
            if (Contains(c)) return true;
        return false;
    }

private:
    std::array<bool, 256> m_bits{};
};

// Gives the storage of a scratch text back once a long term made it large (see Scratch).
inline void ReleaseIfLarge(std::string& text) {
    if (text.capacity() > 65536) std::string().swap(text);
}

// Replaces the first occurrence of `find` and searches again from the start until none is left.
// Only the few characters in front of a replacement can start a new occurrence (the text before
// the first occurrence held none), so the search resumes there; the result is the same.
// Returns whether anything was replaced.
bool ReplaceAll(std::string& text, std::string_view find, std::string_view replacement);

// True when the text has nothing but `E`, `-`, `.` and blanks; the empty text counts as true.
bool NoDigits(std::string_view text);

// The preparation's letter case: `E`/`e` become `E` (a `+` directly after one is dropped), `P`/`p`
// become `P`, the codes 1 and 2 become `E` and `P`, and every other letter, ASCII or not, becomes
// lower case. Bytes that are not valid UTF-8 pass through unchanged.
std::string NormaliseLetterCase(std::string_view term);

// Upper case of every letter (Unicode simple case mapping); invalid UTF-8 passes through.
std::string UpperCase(std::string_view text);

}  // namespace abacor::detail
