// Number text, number reading and operand values, each written as the plain rule: the general
// conversion of the standard library and a string built piece by piece.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

#include "rules.h"

namespace abacor::reference {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Writes fifteen significant digits and drops trailing zeros. Decimal exponents from -4 to 14 are
// written out, with no zero before the point. Other exponents give one digit, the rest after a
// point, then E, a sign and at least two exponent digits. Zero and non-finite values give "0".
// Examples: 0.001 gives ".001", 1E-5 gives "1E-05", and 1E20 gives "1E+20" or "1E20".
std::string FormatNumber(double value, bool exponentPlus) {
    if (value == 0 || !std::isfinite(value)) return "0";
    // Fifteen significant digits, rounded from the exact binary value.
    char buffer[64];
    const auto written = std::to_chars(
        buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, 14);
    const std::string_view scientific(buffer, static_cast<std::size_t>(written.ptr - buffer));
    const std::size_t letter = scientific.find('e');
    std::string digits;
    for (const char c : scientific.substr(0, letter))
        if (c != '.') digits += c;
    const std::string_view exponentText = scientific.substr(letter + 1);
    int exponent = 0;
    std::from_chars(exponentText.data() + (exponentText.front() == '+' ? 1 : 0),
                    exponentText.data() + exponentText.size(),
                    exponent);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    std::string text = value < 0 ? "-" : "";
    if (exponent >= -4 && exponent < 15) {
        // whole is the number of digits before the point: with more digits the value gets a
        // fraction, with fewer it is padded with zeros, as 1.2E3 gives "1200".
        const std::size_t whole = static_cast<std::size_t>(exponent) + 1;
        if (exponent < 0)
            text += "." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
        else if (digits.size() <= whole)
            text += digits + std::string(whole - digits.size(), '0');
        else
            text += digits.substr(0, whole) + "." + digits.substr(whole);
        return text;
    }
    text += digits.substr(0, 1);
    if (digits.size() > 1) text += "." + digits.substr(1);
    text += 'E';
    if (exponent < 0)
        text += '-';
    else if (exponentPlus)
        text += '+';
    const int magnitude = std::abs(exponent);
    if (magnitude < 10) text += '0';
    text += std::to_string(magnitude);
    return text;
}

// Rounds half to even. It throws overflow outside the range of Integer, and also for a NaN, since
// every comparison with it fails. Examples: 2.5 gives 2, 3.5 gives 4, -2.5 gives -2.
template <typename Integer>
Integer RoundTo(double value) {
    const double lower = std::floor(value);
    const double fraction = value - lower;
    double rounded = lower;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(lower, 2) != 0)) rounded = lower + 1;
    if (!(rounded >= static_cast<double>(std::numeric_limits<Integer>::min()) &&
          rounded <= static_cast<double>(std::numeric_limits<Integer>::max())))
        throw RuntimeError{kErrorOverflow};
    return static_cast<Integer>(rounded);
}

}  // namespace

// Writes an explicit "+" in a positive exponent, as "1E+20"; WrittenNumber below leaves it out, as
// "1E20".
std::string NumberText(double value) {
    return FormatNumber(value, true);
}

std::string WrittenNumber(double value) {
    return FormatNumber(value, false);
}

// Reads hexadecimal digits up to the first other character, so empty text gives 0. Each digit
// shifts 32 unsigned bits four places left, so past eight digits the first ones fall out. The bit
// pattern is returned as a signed number: "ff" gives 255 and "FFFFFFFF" gives -1.
std::int32_t HexValue(std::string_view text) {
    std::uint32_t value = 0;
    for (const char c : text) {
        std::uint32_t digit = 0;
        if (c >= '0' && c <= '9')
            digit = static_cast<std::uint32_t>(c - '0');
        else if (c >= 'a' && c <= 'f')
            digit = static_cast<std::uint32_t>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            digit = static_cast<std::uint32_t>(c - 'A' + 10);
        else
            break;
        value = (value << 4) | digit;
    }
    return static_cast<std::int32_t>(value);
}

// Reads a number from the start of the text: "&h" or "&H" with hexadecimal digits, or an optional
// sign, digits with at most one point and an optional exponent. Whatever follows is ignored, and
// text without any digit reads as 0.
double ReadNumber(std::string_view text) {
    if (text.size() >= 2 && text[0] == '&' && (text[1] == 'h' || text[1] == 'H'))
        return HexValue(text.substr(2));
    std::size_t at = 0;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    // The digits with at most one point, and where the first significant one stands: the how
    // manyth digit of the integer part, or minus its place behind the point.
    std::string number = "0";
    bool point = false;
    bool digit = false;
    long long place = 0;
    long long integerDigits = 0;
    long long fractionDigits = 0;
    bool significant = false;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (IsDigit(c)) {
            digit = true;
            number += c;
            if (point)
                ++fractionDigits;
            else
                ++integerDigits;
            if (c != '0' && !significant) {
                significant = true;
                // Example: in "123.4" the first significant digit is the first integer digit,
                // place 1; in "0.005" it is the third behind the point, place -3.
                place = point ? -fractionDigits : integerDigits;
            }
        } else if (c == '.' && !point) {
            point = true;
            number += c;
        } else {
            break;
        }
    }
    if (!digit) return 0;
    long long exponent = 0;
    if (at < text.size() && (text[at] == 'E' || text[at] == 'e')) {
        std::size_t index = at + 1;
        bool exponentNegative = false;
        if (index < text.size() && (text[index] == '+' || text[index] == '-')) {
            exponentNegative = text[index] == '-';
            ++index;
        }
        const std::size_t digitsStart = index;
        for (; index < text.size() && IsDigit(text[index]); ++index)
            if (exponent < 1'000'000) exponent = exponent * 10 + (text[index] - '0');
        if (index > digitsStart) {
            if (exponentNegative) exponent = -exponent;
            number += "e" + std::to_string(exponent);
        } else {
            // An exponent letter without digits is ignored: "2E" reads as 2.
            exponent = 0;
        }
    }
    // When every digit is zero the result is a signed zero, whatever the exponent, without any
    // conversion.
    if (!significant) return negative ? -0.0 : 0.0;
    double value = 0;
    const auto read = std::from_chars(number.data(), number.data() + number.size(), value);
    if (read.ec == std::errc::result_out_of_range) {
        // Out of range one way or the other: the decimal exponent of the first significant digit
        // says which.
        const long long magnitude = (place > 0 ? integerDigits - place : place) + exponent;
        if (magnitude > 0) throw RuntimeError{kErrorOverflow};
        value = 0;
    }
    if (std::isinf(value)) throw RuntimeError{kErrorOverflow};
    return negative ? -value : value;
}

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

// Holds the factorials 0 to 170 as text, built once. Each entry is the previous text read back and
// multiplied by k, so every step works on the fifteen-digit rounded value. Any n outside 0 to 170
// gives empty text.
std::string FactorialText(std::int32_t n) {
    static const std::vector<std::string> kTable = [] {
        std::vector<std::string> table = {"1", "1"};
        for (int k = 2; k <= 170; ++k) table.push_back(WrittenNumber(ReadNumber(table.back()) * k));
        return table;
    }();
    if (n < 0 || n > 170) return {};
    return kTable[static_cast<std::size_t>(n)];
}

bool IsHexOperand(std::string_view operand) {
    return operand.starts_with('&') || operand.starts_with("-&");
}

// An operand fails while it still holds a letter that is no part of a number: A to D or F in
// either case, or a capital P unless P or p stands alone. Hexadecimal operands pass, and the
// exponent letter passes too, as in "2E+3".
bool FailsLetterTest(std::string_view operand) {
    if (IsHexOperand(operand) || operand == "P" || operand == "p") return false;
    return operand.find_first_of("ABCDFabcdfP") != std::string_view::npos;
}

namespace {

// The invalid marker: a "!" that cannot be applied leaves this one character.
constexpr std::string_view kInvalid{"\0", 1};

// The hexadecimal prefix and the "!" and "%" suffixes applied, in the order they were written.
std::string OperandValue(std::string_view operand) {
    // The "!" and "%" suffixes are stripped, the rest is converted from hexadecimal if it has the
    // prefix, and then the suffixes are applied left to right. Example: "5!%" becomes 120 and then
    // 1.2, while "3.5!" gives the invalid marker.
    std::size_t end = operand.size();
    while (end > 0 && (operand[end - 1] == '!' || operand[end - 1] == '%')) --end;
    std::string value(operand.substr(0, end));
    if (value.starts_with('&'))
        value = NumberText(HexValue(value.substr(1)));
    else if (value.starts_with("-&"))
        value = NumberText(-static_cast<double>(HexValue(value.substr(2))));
    for (const char suffix : operand.substr(end)) {
        const double x = ReadNumber(value);
        if (suffix == '%') {
            value = NumberText(x / 100);
        } else if (x >= 0 && x <= 170 && x == std::floor(x)) {
            value = FactorialText(static_cast<std::int32_t>(x));
        } else {
            return std::string(kInvalid);
        }
    }
    return value;
}

}  // namespace

PreparedOperand PrepareOperand(std::string_view operand, bool letterTest, const Rules& rules) {
    PreparedOperand prepared;
    const bool hex = rules.operandValues && IsHexOperand(operand);
    // The exponent letter gets its sign: "E" becomes "E+", "E-" stays.
    for (std::size_t index = 0; index < operand.size(); ++index) {
        prepared.text += operand[index];
        // A capital E gains "+" unless a "-" follows, so "2E3" becomes "2E+3" and "2E" becomes
        // "2E+". In a hexadecimal operand E is a digit and stays bare.
        if (operand[index] == 'E' && !hex &&
            (index + 1 == operand.size() || operand[index + 1] != '-'))
            prepared.text += '+';
    }
    // The letter test runs on the signed text, only when asked for and only where operand values
    // apply; otherwise letterFailed keeps its initial value.
    if (letterTest && rules.operandValues) prepared.letterFailed = FailsLetterTest(prepared.text);
    if (prepared.text == "P" || prepared.text == "p") prepared.text = kPiText;
    if (rules.operandValues) {
        prepared.text = OperandValue(prepared.text);
        // Only the invalid marker puts a NUL into the text, so finding one flags the operand.
        prepared.invalid = prepared.text.find('\0') != std::string::npos;
    }
    return prepared;
}

}  // namespace abacor::reference
