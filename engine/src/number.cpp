#include "number.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <system_error>

#include "abacor/engine.h"

namespace abacor::detail {

namespace {

constexpr double kPowersOfTen[] = {1E0,  1E1,  1E2,  1E3,  1E4,  1E5,  1E6,  1E7,
                                   1E8,  1E9,  1E10, 1E11, 1E12, 1E13, 1E14, 1E15,
                                   1E16, 1E17, 1E18, 1E19, 1E20, 1E21, 1E22};

constexpr std::array<std::uint64_t, 16> kIntegerPowersOfTen = [] {
    std::array<std::uint64_t, 16> powers{};
    std::uint64_t power = 1;
    for (std::uint64_t& entry : powers) {
        entry = power;
        power *= 10;
    }
    return powers;
}();

// The zeros a decimal's digits start with, the point passed over: they add nothing to the digits
// read as one integer (".0625" has two).
std::size_t LeadingZeros(std::string_view text) {
    std::size_t zeros = 0;
    for (const char c : text) {
        if (c == '0')
            ++zeros;
        else if (c != '.')
            break;
    }
    return zeros;
}

// A magnitude rounded to 15 significant digits (7 for a single-precision value): the digits as one
// integer, 10^14 <= digits < 10^15 (10^6 <= digits < 10^7), and the decimal exponent of the first
// of them.
struct Digits {
    std::uint64_t digits;
    int exponent;
};

// The quick rounding for magnitudes from 1E-7 to 1E15. The magnitude times the power of ten that
// brings it to 15 integer digits is kept as two doubles, the second the rounding error of the
// first (a fused multiply-add gives it exactly), so the fraction that decides the rounding is
// known to about 2^-52. A fraction that close to a half is left to the general conversion, which
// works on the exact binary value.
std::optional<Digits> QuickDigits(double size) {
    if (!(size >= 1E-7 && size < 1E15)) return std::nullopt;
    // The binary exponent straight from the bits (the magnitude is a normal number here), then
    // floor(log2 * log10(2)): the decimal exponent or one below it.
    const int binaryExponent =
        static_cast<int>((std::bit_cast<std::uint64_t>(size) >> 52) & 0x7FF) - 1023;
    int exponent = (binaryExponent * 78913) >> 18;
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int shift = 14 - exponent;
        if (shift < 0 || shift > 22) return std::nullopt;
        const double scale = kPowersOfTen[shift];
        const double high = size * scale;
        const double low = std::fma(size, scale, -high);
        double whole = static_cast<double>(static_cast<std::int64_t>(high));  // below 2^53: exact
        double fraction = (high - whole) + low;
        if (fraction < 0) {
            whole -= 1;
            fraction += 1;
        }
        if (whole < 1E14) {
            --exponent;
            continue;
        }
        if (whole >= 1E15) {
            ++exponent;
            continue;
        }
        if (std::fabs(fraction - 0.5) < 1E-9) return std::nullopt;
        std::uint64_t digits = static_cast<std::uint64_t>(whole) + (fraction > 0.5 ? 1 : 0);
        if (digits == 1'000'000'000'000'000) {
            digits = 100'000'000'000'000;
            ++exponent;
        }
        return Digits{digits, exponent};
    }
    return std::nullopt;
}

// Scientific form with `significant` digits (15 unless a single-precision value is written)
// rounds the exact binary value, a half to the even neighbour, including the carry into a new
// decade (9.999999999999995E14 becomes 1E15).
Digits GeneralDigits(double size, int significant = 15) {
    char buffer[40];
    const std::to_chars_result written = std::to_chars(
        buffer, buffer + sizeof buffer, size, std::chars_format::scientific, significant - 1);
    Digits result{0, 0};
    const char* at = buffer;
    for (; at < written.ptr && *at != 'e'; ++at)
        if (*at != '.') result.digits = result.digits * 10 + static_cast<unsigned>(*at - '0');
    if (at + 1 < written.ptr)
        std::from_chars(at + (at[1] == '+' ? 2 : 1), written.ptr, result.exponent);
    return result;
}

}  // namespace

namespace {

// The digit pairs "00" to "99", so that a number's digits are written two at a time: every value
// a round computes is written as text.
constexpr std::array<char, 200> kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (std::size_t pair = 0; pair < 100; ++pair) {
        pairs[2 * pair] = static_cast<char>('0' + pair / 10);
        pairs[2 * pair + 1] = static_cast<char>('0' + pair % 10);
    }
    return pairs;
}();

// Two digits of `pair` (below 100) at `out`.
void WritePair(std::uint32_t pair, char* out) {
    std::memcpy(out, &kDigitPairs[2 * static_cast<std::size_t>(pair)], 2);
}

// Exactly eight digits of `number` (below 10^8), leading zeros and all, at `out`.
void WriteEightDigits(std::uint32_t number, char* out) {
    const std::uint32_t high = number / 10'000;
    const std::uint32_t low = number % 10'000;
    WritePair(high / 100, out);
    WritePair(high % 100, out + 2);
    WritePair(low / 100, out + 4);
    WritePair(low % 100, out + 6);
}

// The decimal digits of `number`, below 10^8, written from `out` on; gives their end.
char* WriteSmallDigits(std::uint32_t number, char* out) {
    // The count from the binary width (log10(2) is about 1233 / 4096), which gives one too few
    // at most.
    std::size_t count = (static_cast<std::size_t>(std::bit_width(number)) * 1233) >> 12;
    count += number >= kIntegerPowersOfTen[count] ? 1 : 0;
    count += count == 0 ? 1 : 0;
    char* const end = out + count;
    char* at = end;
    while (number >= 100) {
        at -= 2;
        WritePair(number % 100, at);
        number /= 100;
    }
    if (number >= 10)
        WritePair(number, at - 2);
    else
        at[-1] = static_cast<char>('0' + number);
    return end;
}

// The decimal digits of `number`, below 10^16, written from `out` on; gives their end. A
// computed value has 15 of them, which go as seven and eight.
char* WriteDigits(std::uint64_t number, char* out) {
    if (number < 100'000'000) return WriteSmallDigits(static_cast<std::uint32_t>(number), out);
    const std::uint64_t high = number / 100'000'000;
    out = WriteSmallDigits(static_cast<std::uint32_t>(high), out);
    WriteEightDigits(static_cast<std::uint32_t>(number - high * 100'000'000), out);
    return out + 8;
}

// A number text, built where it costs no allocation: at most a sign, 15 digits, a point and
// four zeros, or the exponent form.
struct NumberBuffer {
    char text[32];
    std::size_t size = 0;
    // The value the text reads as, known for every plain form: the quotient of its digits and a
    // power of ten, both exact, which is the correctly rounded value as ReadNumber gives it.
    bool valueKnown = true;
    double value = 0;
    std::string_view View() const { return {text, size}; }
};

// The number text of a value rounded to the significant digits and exponent `rounded`, with its
// sign: the plain form for exponents from -4 to 14, the exponent form for the others. Kept inside
// FormatNumber, which writes most computed values that are no short decimal: as a call of its own
// it costs every such value a few percent more.
[[gnu::always_inline]] inline void WriteRounded(NumberBuffer& result, bool negative, Digits rounded,
                                                bool exponentPlus) {
    const int exponent = rounded.exponent;
    char digitBuffer[24];
    std::size_t count =
        static_cast<std::size_t>(WriteDigits(rounded.digits, digitBuffer) - digitBuffer);
    std::uint64_t significant = rounded.digits;
    while (count > 1 && digitBuffer[count - 1] == '0') {
        --count;
        significant /= 10;
    }
    const std::string_view digits(digitBuffer, count);

    char* out = result.text;
    if (negative) *out++ = '-';
    const auto put = [&out](std::string_view text) {
        out = std::copy(text.begin(), text.end(), out);
    };
    if (exponent >= -4 && exponent < 15) {
        const auto wholeDigits = static_cast<std::size_t>(exponent) + 1;
        double read = 0;
        if (exponent < 0) {
            *out++ = '.';
            out = std::fill_n(out, -exponent - 1, '0');
            put(digits);
            read = static_cast<double>(significant) /
                   kPowersOfTen[static_cast<std::size_t>(-exponent - 1) + count];
        } else if (count <= wholeDigits) {
            put(digits);
            out = std::fill_n(out, wholeDigits - count, '0');
            // Below 10^15, so exact.
            read = static_cast<double>(significant * kIntegerPowersOfTen[wholeDigits - count]);
        } else {
            put(digits.substr(0, wholeDigits));
            *out++ = '.';
            put(digits.substr(wholeDigits));
            read = static_cast<double>(significant) / kPowersOfTen[count - wholeDigits];
        }
        result.size = static_cast<std::size_t>(out - result.text);
        result.value = negative ? -read : read;
        return;
    }
    result.valueKnown = false;
    *out++ = digits[0];
    if (digits.size() > 1) {
        *out++ = '.';
        put(digits.substr(1));
    }
    *out++ = 'E';
    if (exponent < 0)
        *out++ = '-';
    else if (exponentPlus)
        *out++ = '+';
    const int magnitude = exponent < 0 ? -exponent : exponent;
    if (magnitude < 10) *out++ = '0';
    out = std::to_chars(out, result.text + sizeof result.text, magnitude).ptr;
    result.size = static_cast<std::size_t>(out - result.text);
}

// The number text, with or without the "+" of a positive exponent.
NumberBuffer FormatNumber(double value, bool exponentPlus) {
    NumberBuffer result;
    if (value == 0 || !std::isfinite(value)) {
        // Non-finite values never reach here from the engine (Checked raises first); a plain "0"
        // keeps any stray one out of the term.
        result.text[0] = '0';
        result.size = 1;
        return result;
    }
    // Most values are integers or have a few decimals. When v * 10^k comes out as an integer
    // n below 10^15, v lies within half a unit of n's last place of n / 10^k, and no other
    // number of 15 digits is that close: n / 10^k is the value rounded to 15 digits.
    const double size = std::fabs(value);
    if (size >= 1E-4 && size < 1E15) {
        double scaled = value;
        for (int decimals = 0; decimals <= 6; ++decimals, scaled *= 10) {
            if (std::fabs(scaled) >= 1E15) break;
            if (scaled != static_cast<double>(static_cast<std::int64_t>(scaled)))
                continue;  // below 1E15
            char digits[24];
            const auto integer = static_cast<long long>(std::fabs(scaled));
            const char* digitsEnd = WriteDigits(static_cast<std::uint64_t>(integer), digits);
            const auto count = static_cast<int>(digitsEnd - digits);
            char* out = result.text;
            if (value < 0) *out++ = '-';
            const int whole = count - decimals;
            if (whole > 0) out = std::copy(digits, digits + whole, out);
            if (decimals > 0) {
                *out++ = '.';
                if (whole < 0) out = std::fill_n(out, -whole, '0');
                out = std::copy(
                    static_cast<const char*>(digits) + std::max(whole, 0), digitsEnd, out);
            }
            result.size = static_cast<std::size_t>(out - result.text);
            const double read = static_cast<double>(integer) / kPowersOfTen[decimals];
            result.value = value < 0 ? -read : read;
            return result;
        }
    }
    const std::optional<Digits> quick = QuickDigits(size);
    WriteRounded(result, value < 0, quick ? *quick : GeneralDigits(size), exponentPlus);
    return result;
}

}  // namespace

std::string NumberText(double value) {
    return std::string(FormatNumber(value, true).View());
}

std::string WrittenNumber(double value) {
    return std::string(FormatNumber(value, false).View());
}

namespace {

std::optional<double> AssignNumber(std::string& text, double value, bool exponentPlus) {
    const NumberBuffer written = FormatNumber(value, exponentPlus);
    text.assign(written.View());
    if (written.valueKnown) return written.value;
    try {
        return ReadNumber(text);
    } catch (const RuntimeError&) {
        return std::nullopt;
    }
}

}  // namespace

std::optional<double> AssignNumberText(std::string& text, double value) {
    return AssignNumber(text, value, true);
}

std::optional<double> AssignWrittenNumber(std::string& text, double value) {
    return AssignNumber(text, value, false);
}

namespace {

// ScanDecimal, with or without the value, of the whole text or of its longest leading decimal
// (kPrefix): a text only asked whether it is plain needs no digits added up.
template <bool kWithValue, bool kPrefix = false>
DecimalText Scan(std::string_view text) {
    DecimalText result;
    std::size_t size = text.size();
    const bool negative = text.starts_with('-');
    std::size_t at = negative ? 1 : 0;
    // The digits as one integer, exact while there are at most 15 of them.
    std::uint64_t digits = 0;
    const std::size_t wholeStart = at;
    for (; at < size && text[at] >= '0' && text[at] <= '9'; ++at)
        if constexpr (kWithValue) digits = digits * 10 + static_cast<unsigned>(text[at] - '0');
    const std::size_t whole = at - wholeStart;
    const bool point = at < size && text[at] == '.';
    const std::size_t fractionStart = point ? ++at : at;
    for (; at < size && text[at] >= '0' && text[at] <= '9'; ++at)
        if constexpr (kWithValue) digits = digits * 10 + static_cast<unsigned>(text[at] - '0');
    const std::size_t fraction = at - fractionStart;
    if (whole + fraction == 0) return result;
    if (at < size) {
        const std::size_t mantissaEnd = at;
        if (text[at] == 'E') {
            ++at;
            if (at < size && text[at] == '-') ++at;
            const std::size_t exponentStart = at;
            for (; at < size && text[at] >= '0' && text[at] <= '9'; ++at) {
            }
            if (at > exponentStart && (kPrefix || at == size)) {
                // The exponent form is never plain, and is read the long way.
                result.decimal = true;
                result.length = at;
                return result;
            }
        }
        // Anything else behind the digits ends a leading decimal there, and a whole one fails.
        if (!kPrefix) return result;
        size = mantissaEnd;
        text = text.substr(0, size);
    }
    result.decimal = true;
    result.length = size;
    if (kWithValue && fraction <= 22 &&
        (whole + fraction <= 15 ||
         whole + fraction - LeadingZeros(text.substr(wholeStart)) <= 15)) {
        // The digits and the power of ten are both exact, so their quotient is the correctly
        // rounded value, as ReadNumber gives it.
        const double value = static_cast<double>(digits) / kPowersOfTen[fraction];
        result.value = negative ? -value : value;
        result.valueKnown = true;
    }
    // Plain: what WrittenNumber makes of its value. An integer has no leading zero ("0" itself
    // but not "-0") and at most 15 digits.
    if (!point) {
        if (whole == 1 && text[wholeStart] == '0')
            result.plain = !negative;
        else
            result.plain = text[wholeStart] != '0' && whole <= 15;
        return result;
    }
    // Digits behind the point, the last of them no zero.
    if (fraction == 0 || text[size - 1] == '0') return result;
    if (whole != 0) {
        result.plain = text[wholeStart] != '0' && whole + fraction <= 15;
        return result;
    }
    // Below 1 the value starts at most four places behind the point.
    std::size_t zeros = 0;
    while (text[fractionStart + zeros] == '0') ++zeros;  // the last digit is no zero
    result.plain = zeros <= 3 && fraction - zeros <= 15;
    return result;
}

}  // namespace

bool IsPlainNumberText(std::string_view text) {
    return Scan<false>(text).plain;
}

DecimalText ScanDecimal(std::string_view text) {
    return Scan<true>(text);
}

DecimalText ScanLeadingDecimal(std::string_view text) {
    return Scan<true, true>(text);
}

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::int32_t HexValue(std::string_view text) {
    std::uint32_t value = 0;
    for (const char c : text) {
        const int digit = HexDigit(c);
        if (digit < 0) break;
        value = (value << 4) | static_cast<std::uint32_t>(digit);
    }
    return static_cast<std::int32_t>(value);
}

namespace {

// The careful reading for what the fast one cannot take: a value beyond the double range, or one
// so small that it reads as 0.
double ReadNumberSlowly(std::string_view text) {
    // Find the longest leading number: sign, digits with at most one point, then an exponent
    // that counts only when at least one digit follows its letter and sign.
    std::size_t index = 0;
    bool negative = false;
    if (index < text.size() && (text[index] == '+' || text[index] == '-')) {
        negative = text[index] == '-';
        ++index;
    }
    const std::size_t mantissaStart = index;
    bool sawPoint = false;
    bool sawDigit = false;
    constexpr int kNone = std::numeric_limits<int>::min();
    int firstSignificant = kNone;  // decimal place of the first non-zero digit of the integer part,
                                   // or minus its place in the fraction
    int integerDigits = 0;
    int fractionDigits = 0;
    for (; index < text.size(); ++index) {
        const char c = text[index];
        if (IsDigit(c)) {
            sawDigit = true;
            if (sawPoint) {
                ++fractionDigits;
                if (c != '0' && firstSignificant == kNone) firstSignificant = -fractionDigits;
            } else {
                if (c != '0' && firstSignificant == kNone) firstSignificant = integerDigits;
                ++integerDigits;
            }
        } else if (c == '.' && !sawPoint) {
            sawPoint = true;
        } else {
            break;
        }
    }
    if (!sawDigit) return 0;
    const std::size_t mantissaEnd = index;
    std::size_t end = mantissaEnd;
    long long exponent = 0;
    if (index < text.size() && (text[index] == 'E' || text[index] == 'e')) {
        std::size_t exponentIndex = index + 1;
        bool exponentNegative = false;
        if (exponentIndex < text.size() &&
            (text[exponentIndex] == '+' || text[exponentIndex] == '-')) {
            exponentNegative = text[exponentIndex] == '-';
            ++exponentIndex;
        }
        const std::size_t digitsStart = exponentIndex;
        while (exponentIndex < text.size() && IsDigit(text[exponentIndex])) {
            if (exponent < 100000) exponent = exponent * 10 + (text[exponentIndex] - '0');
            ++exponentIndex;
        }
        if (exponentIndex > digitsStart) {
            end = exponentIndex;
            if (exponentNegative) exponent = -exponent;
        } else {
            exponent = 0;
        }
    }
    if (firstSignificant == kNone) return negative ? -0.0 : 0.0;

    // The decimal magnitude decides overflow and underflow before the digits are converted, so a
    // huge exponent or a long run of digits never reaches the converter out of range.
    const long long magnitude =
        (firstSignificant >= 0 ? integerDigits - firstSignificant - 1 : firstSignificant) +
        exponent;
    if (magnitude > 400) throw RuntimeError{kErrorOverflow};
    if (magnitude < -400) return negative ? -0.0 : 0.0;

    std::string number(text.substr(mantissaStart, mantissaEnd - mantissaStart));
    if (end > mantissaEnd) {
        number.push_back('e');
        number.append(std::to_string(exponent));
    }
    if (number.front() == '.') number.insert(number.begin(), '0');
    double value = 0;
    const auto [ptr, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error == std::errc::result_out_of_range) {
        if (magnitude > 0) throw RuntimeError{kErrorOverflow};
        value = 0;
    }
    (void)ptr;
    if (std::isinf(value)) throw RuntimeError{kErrorOverflow};
    return negative ? -value : value;
}

}  // namespace

double ReadNumber(std::string_view text) {
    if (text.size() >= 2 && text[0] == '&' && (text[1] == 'h' || text[1] == 'H'))
        return HexValue(text.substr(2));
    std::size_t index = 0;
    bool negative = false;
    if (index < text.size() && (text[index] == '+' || text[index] == '-')) {
        negative = text[index] == '-';
        ++index;
    }
    // The converter knows "inf" and "nan"; a number here starts with a digit or a point.
    if (index == text.size() || !(IsDigit(text[index]) || text[index] == '.')) return 0;

    // Up to 15 significant digits and 22 decimals without an exponent: the digits as an integer
    // are exact, and so is every power of ten up to 10^22, so their quotient is the correctly
    // rounded value. Zeros in front of the first other digit (".0625") count for nothing.
    {
        std::uint64_t digits = 0;
        int count = 0;
        int decimals = -1;
        std::size_t at = index;
        for (; at < text.size(); ++at) {
            const char c = text[at];
            if (IsDigit(c)) {
                digits = digits * 10 + static_cast<unsigned>(c - '0');
                ++count;
                if (decimals >= 0) ++decimals;
            } else if (c == '.' && decimals < 0) {
                decimals = 0;
            } else {
                break;
            }
        }
        const bool exponent = at < text.size() && (text[at] == 'E' || text[at] == 'e');
        if (count > 0 && decimals <= 22 && !exponent &&
            (count <= 15 ||
             static_cast<std::size_t>(count) - LeadingZeros(text.substr(index, at - index)) <=
                 15)) {
            const double value = static_cast<double>(digits) / kPowersOfTen[std::max(decimals, 0)];
            return negative ? -value : value;
        }
        if (count == 0 && !exponent) return 0;  // a point without digits
    }
    double value = 0;
    const auto [end, error] = std::from_chars(
        text.data() + index, text.data() + text.size(), value, std::chars_format::general);
    (void)end;
    if (error == std::errc{} && std::isfinite(value)) return negative ? -value : value;
    if (error == std::errc::invalid_argument) return 0;  // a point without digits
    return ReadNumberSlowly(text);
}

namespace {

template <typename Integer>
Integer RoundTo(double value) {
    const double rounded = std::nearbyint(value);  // default rounding: nearest, halves to even
    if (!(rounded >= static_cast<double>(std::numeric_limits<Integer>::min()) &&
          rounded <= static_cast<double>(std::numeric_limits<Integer>::max())))
        throw RuntimeError{kErrorOverflow};
    return static_cast<Integer>(rounded);
}

}  // namespace

std::int32_t RoundToInt32(double value) {
    return RoundTo<std::int32_t>(value);
}
std::int16_t RoundToInt16(double value) {
    return RoundTo<std::int16_t>(value);
}

double Checked(double value) {
    if (!std::isfinite(value)) throw RuntimeError{kErrorOverflow};
    return value;
}

}  // namespace abacor::detail

namespace abacor {

double ReadNumber(std::string_view text) {
    try {
        return detail::ReadNumber(text);
    } catch (const detail::RuntimeError&) {
        // Only a decimal number can leave the double range; its sign is the text's first byte.
        return text.starts_with('-') ? -HUGE_VAL : HUGE_VAL;
    }
}

std::string NumberText(double value) {
    return detail::WrittenNumber(value);
}

std::string SingleNumberText(float value) {
    if (value == 0 || !std::isfinite(value)) return "0";
    const auto size = static_cast<double>(std::fabs(value));
    detail::NumberBuffer text;
    detail::WriteRounded(text, value < 0, detail::GeneralDigits(size, 7), true);
    return std::string(text.View());
}

}  // namespace abacor
