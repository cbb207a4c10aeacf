#pragma once
// Numbers as the engine reads and writes them: the one number text form, the numeric reading
// of a text, hexadecimal reading and the integer conversions with their overflow.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace abacor::detail {

// A run-time error of the engine's computations. Thrown where a computation fails and caught
// only at the boundary of Evaluate, which turns it into "Overflow" or "Error (n)".
struct RuntimeError {
    int number;
};

inline constexpr int kErrorInvalidCall = 5;
inline constexpr int kErrorOverflow = 6;
inline constexpr int kErrorOutOfMemory = 7;
inline constexpr int kErrorDivisionByZero = 11;
inline constexpr int kErrorOutOfStack = 28;

// At most 15 significant digits, "." as point, no leading zero, plain digits for 1E-4 <= |v| <
// 1E15 and "d.dddE+dd" otherwise. The platform's leading blank of non-negative values is never
// produced, so the text needs no trimming. The exponent keeps its "+" here; writers into the
// term drop it (see WrittenNumber).
std::string NumberText(double value);

// NumberText with every "E+" written as "E", the form in which values go back into the term.
std::string WrittenNumber(double value);
// NumberText and WrittenNumber into a text that keeps its storage. Both give the value their
// text reads as (ReadNumber's), mostly without reading it, and nothing where reading it would
// raise the overflow: the largest doubles are written with 15 digits rounded up, beyond the
// range. Such a text raises the overflow only where it is read, and a result is never read.
std::optional<double> AssignNumberText(std::string& text, double value);
std::optional<double> AssignWrittenNumber(std::string& text, double value);

// Whether the text is already what WrittenNumber makes of its value: "0", or the plain form of a
// value with at most 15 significant digits. Every such decimal survives the trip through a double.
// The exponent form is never recognised, so a false answer only means the text must be rewritten.
bool IsPlainNumberText(std::string_view text);

// What one look at a text tells of it as a decimal number.
struct DecimalText {
    // An optional minus, digits with at most one point, and an optional exponent "E" with an
    // optional minus and at least one digit.
    bool decimal = false;
    bool plain = false;  // IsPlainNumberText
    // Whether `value` is ReadNumber's value of the text, known without reading it again: up to 15
    // significant digits, up to 22 behind the point and no exponent.
    bool valueKnown = false;
    double value = 0;
    std::size_t length = 0;  // of the decimal, where there is one
};
DecimalText ScanDecimal(std::string_view text);
// The same of the longest decimal the text starts with: "1.5" of "1.5E+3", "2" of "2E".
DecimalText ScanLeadingDecimal(std::string_view text);

// The value of the longest leading decimal number of the text (optional sign, digits, at most one
// point, optional exponent with optional sign); 0 when there is none. A text beginning with "&h"
// reads as a 32-bit hexadecimal number. A value beyond the double range raises the overflow.
double ReadNumber(std::string_view text);

// The hexadecimal digits at the start of the text as a 32-bit two's-complement number; digits past
// the eighth shift the older ones out, so the low 32 bits are kept. No digits give 0.
std::int32_t HexValue(std::string_view text);

// Rounds to the nearest integer, a half to the even neighbour; outside the type's range the
// overflow is raised.
std::int32_t RoundToInt32(double value);
std::int16_t RoundToInt16(double value);

// A finite result, or the overflow when a computation left the double range.
double Checked(double value);

}  // namespace abacor::detail
