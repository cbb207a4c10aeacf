#pragma once
// Text helpers of the engine: the replacement primitives, character sets and case mapping.
// Everything works on UTF-8 bytes; a multi-byte character is never split. The helpers the script
// core needs as well (blanks, ASCII case, replace-each-once) are in abacor/common/text.h.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "tuning.h"

namespace abacor::detail {

// A set of bytes, tested in constant time.
class CharSet {
public:
    constexpr CharSet() = default;
    constexpr explicit CharSet(std::string_view members) { Add(members); }
    constexpr void Add(std::string_view members) {
        for (const char c : members) m_bits[static_cast<unsigned char>(c)] = true;
        m_digits = true;
        for (char digit = '0'; digit <= '9'; ++digit)
            m_digits = m_digits && m_bits[static_cast<unsigned char>(digit)];
    }
    constexpr bool Contains(char c) const { return m_bits[static_cast<unsigned char>(c)]; }
    // Whether all ten digits are members.
    constexpr bool HoldsDigits() const { return m_digits; }
    constexpr bool ContainsAny(std::string_view text) const {
        for (const char c : text)
            if (Contains(c)) return true;
        return false;
    }
    // Every byte that is not a member.
    constexpr CharSet Complement() const {
        CharSet complement;
        for (std::size_t c = 0; c < 256; ++c) {
            if (!m_bits[c]) {
                const char member = static_cast<char>(static_cast<unsigned char>(c));
                complement.Add(std::string_view(&member, 1));
            }
        }
        return complement;
    }

private:
    std::array<bool, 256> m_bits{};
    bool m_digits = false;
};

inline bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// One object for every pass, so that the term's memory of long runs (Term::KnownRun) knows it.
inline constexpr CharSet kDigitCharacters("0123456789");

// The eight bytes from `at` as one word, for comparing and testing them at once.
inline std::uint64_t EightBytesAt(const char* at) {
    std::uint64_t word;
    std::memcpy(&word, at, sizeof word);
    return word;
}

// Whether every byte is below 0x80, eight at a time: terms are nearly always ASCII, and every
// call asks.
inline bool IsAscii(std::string_view text) {
    std::uint64_t bytes = 0;
    std::size_t at = 0;
    for (; at + 8 <= text.size(); at += 8) bytes |= EightBytesAt(text.data() + at);
    for (; at < text.size(); ++at) bytes |= static_cast<unsigned char>(text[at]);
    return (bytes & 0x8080808080808080) == 0;
}

// Whether the eight bytes from `at` are all digits: none has its high bit set or lies above '9'
// (adding 0x46 carries those into the high bit), and each lies at or above '0' (taking 0x30 from
// a byte with its high bit set keeps that bit just for those).
inline bool EightDigitsAt(const char* at) {
    constexpr std::uint64_t kHighBits = 0x8080808080808080;
    const std::uint64_t word = EightBytesAt(at);
    const std::uint64_t aboveNine = word + 0x4646464646464646;
    const std::uint64_t atLeastZero = (word | kHighBits) - 0x3030303030303030;
    return ((word | aboveNine) & kHighBits) == 0 && (atLeastZero & kHighBits) == kHighBits;
}

// How many characters at the start of `text` are members of `set`. A term can grow an operand of
// thousands of digits that a pass steps over every round, so digits go eight at a time.
std::size_t RunLength(std::string_view text, const CharSet& set);

// How many characters at the end of `text` are members of `set`.
std::size_t RunLengthBack(std::string_view text, const CharSet& set);

// How many characters `a` and `b` have in common at their start, and at their end, at most
// `limit` there. Compared eight at a time: the texts a pass writes back can be long.
std::size_t CommonPrefix(std::string_view a, std::string_view b);
std::size_t CommonSuffix(std::string_view a, std::string_view b, std::size_t limit);

// Opening parentheses less closing ones, eight bytes at a time: a term is counted whole.
std::ptrdiff_t ParenthesisBalance(std::string_view text);

// Gives the storage of a scratch text back once a long term made it large (see Scratch).
inline void ReleaseIfLarge(std::string& text) {
    if (text.capacity() > kKeptText) std::string().swap(text);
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
