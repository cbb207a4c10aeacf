#include "text.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <bit>
#include <cstdint>

#include "abacor/common/text.h"

namespace abacor::detail {

bool ReplaceAll(std::string& text, std::string_view find, std::string_view replacement) {
    if (find.empty()) return false;
    std::size_t position = text.find(find);
    if (position == std::string::npos) return false;
    // A replacement that ends with a proper prefix of `find` or starts with a proper suffix of it
    // can combine with its neighbours; resuming a little before the replacement covers both.
    const std::size_t back = find.size() - 1;
    while (position != std::string::npos) {
        text.replace(position, find.size(), replacement);
        position = text.find(find, position > back ? position - back : 0);
    }
    return true;
}

namespace {

// How many bytes two different words have in common at their start in text order, or at their
// end.
std::size_t EqualBytes(std::uint64_t a, std::uint64_t b, bool atStart) {
    const std::uint64_t differ = a ^ b;
    const bool lowFirst = atStart == (std::endian::native == std::endian::little);
    return static_cast<std::size_t>(lowFirst ? std::countr_zero(differ)
                                             : std::countl_zero(differ)) /
           8;
}

// How many of the eight bytes of a word are `c`. A byte of `c ^ byte` is zero exactly when
// adding 0x7F to its low seven bits leaves its high bit clear and that bit was clear already.
std::ptrdiff_t BytesEqualTo(std::uint64_t word, char c) {
    constexpr std::uint64_t kEveryByte = 0x0101010101010101;
    constexpr std::uint64_t kLowBits = 0x7F7F7F7F7F7F7F7F;
    const std::uint64_t x = word ^ (kEveryByte * static_cast<unsigned char>(c));
    const std::uint64_t zero = ~(((x & kLowBits) + kLowBits) | x) & ~kLowBits;
    // One bit a zero byte, at the byte's high bit: the product sums them into the top byte.
    return static_cast<std::ptrdiff_t>(((zero >> 7) * kEveryByte) >> 56);
}

}  // namespace

std::ptrdiff_t ParenthesisBalance(std::string_view text) {
    std::ptrdiff_t balance = 0;
    std::size_t index = 0;
    for (; index + 8 <= text.size(); index += 8) {
        const std::uint64_t word = EightBytesAt(text.data() + index);
        balance += BytesEqualTo(word, '(') - BytesEqualTo(word, ')');
    }
    for (; index < text.size(); ++index)
        balance += static_cast<int>(text[index] == '(') - static_cast<int>(text[index] == ')');
    return balance;
}

std::size_t RunLength(std::string_view text, const CharSet& set) {
    std::size_t index = 0;
    if (set.HoldsDigits())
        while (index + 8 <= text.size() && EightDigitsAt(text.data() + index)) index += 8;
    while (index < text.size() && set.Contains(text[index])) ++index;
    return index;
}

std::size_t RunLengthBack(std::string_view text, const CharSet& set) {
    std::size_t count = 0;
    if (set.HoldsDigits())
        while (count + 8 <= text.size() && EightDigitsAt(text.data() + text.size() - count - 8))
            count += 8;
    while (count < text.size() && set.Contains(text[text.size() - 1 - count])) ++count;
    return count;
}

std::size_t CommonPrefix(std::string_view a, std::string_view b) {
    const std::size_t length = std::min(a.size(), b.size());
    std::size_t index = 0;
    for (; index + 8 <= length; index += 8) {
        const std::uint64_t left = EightBytesAt(a.data() + index);
        const std::uint64_t right = EightBytesAt(b.data() + index);
        if (left != right) return index + EqualBytes(left, right, true);
    }
    while (index < length && a[index] == b[index]) ++index;
    return index;
}

std::size_t CommonSuffix(std::string_view a, std::string_view b, std::size_t limit) {
    limit = std::min({limit, a.size(), b.size()});
    std::size_t count = 0;
    for (; count + 8 <= limit; count += 8) {
        const std::uint64_t left = EightBytesAt(a.data() + a.size() - count - 8);
        const std::uint64_t right = EightBytesAt(b.data() + b.size() - count - 8);
        if (left != right) return count + EqualBytes(left, right, false);
    }
    while (count < limit && a[a.size() - 1 - count] == b[b.size() - 1 - count]) ++count;
    return count;
}

bool NoDigits(std::string_view text) {
    for (const char c : text)
        if (c != 'E' && c != '-' && c != '.' && c != ' ') return false;
    return true;
}

namespace {

// Maps every code point of `text` through `map`; ASCII through `ascii`. Invalid bytes are kept.
template <typename AsciiMap, typename CodePointMap>
std::string MapLetters(std::string_view text, AsciiMap ascii, CodePointMap map) {
    std::string result;
    result.reserve(text.size());
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<std::int32_t>(text.size());
    std::int32_t index = 0;
    while (index < length) {
        if (bytes[index] < 0x80) {
            ascii(result, text, index);
            continue;
        }
        const std::int32_t start = index;
        UChar32 codePoint = 0;
        U8_NEXT(bytes, index, length, codePoint);
        if (codePoint < 0) {
            result.append(text.substr(start, index - start));
            continue;
        }
        const UChar32 mapped = map(codePoint);
        char buffer[U8_MAX_LENGTH];
        std::int32_t written = 0;
        UBool failed = false;
        U8_APPEND(reinterpret_cast<std::uint8_t*>(buffer), written, U8_MAX_LENGTH, mapped, failed);
        if (failed)
            result.append(text.substr(start, index - start));
        else
            result.append(buffer, written);
    }
    return result;
}

}  // namespace

std::string NormaliseLetterCase(std::string_view term) {
    return MapLetters(
        term,
        [](std::string& out, std::string_view text, std::int32_t& index) {
            const char c = text[index++];
            if (c == 'e' || c == 'E') {
                out.push_back('E');
                if (static_cast<std::size_t>(index) < text.size() && text[index] == '+') ++index;
            } else if (c == 'p' || c == 'P' || c == '\x02') {
                out.push_back('P');
            } else if (c == '\x01') {
                out.push_back('E');
            } else {
                out.push_back(AsciiLower(c));
            }
        },
        [](UChar32 c) { return u_tolower(c); });
}

std::string UpperCase(std::string_view text) {
    return MapLetters(
        text,
        [](std::string& out, std::string_view input, std::int32_t& index) {
            out.push_back(AsciiUpper(input[index++]));
        },
        [](UChar32 c) { return u_toupper(c); });
}

}  // namespace abacor::detail
