/*
 * Turns a raw operand into the number text the engine computes with: PrepareOperand writes out
 * each exponent's sign and replaces a lone "P" with the pi text. Where the edition has operand
 * values, it also runs the letter test and OperandValue. OperandValue reads a "&" or "-&" prefix
 * as hexadecimal, then applies the trailing "%" and "!" suffixes left to right, taking factorials
 * from a fixed text table.
 */
#include "operand.h"

#include "edition.h"
#include "number.h"

namespace abacor::detail {

namespace {

#include "factorial_table.inc"

// Letters a decimal operand must not hold; "E" is absent, so exponents pass the test.
constexpr CharSet kHexLetters("ABCDFabcdfP");

}  // namespace

std::string_view FactorialText(std::int32_t n) {
    if (n < 0 || n >= static_cast<std::int32_t>(std::size(kFactorialTable))) return {};
    return kFactorialTable[n];
}

bool IsHexOperand(std::string_view operand) {
    return operand.starts_with('&') || operand.starts_with("-&");
}

bool FailsLetterTest(std::string_view operand) {
    if (IsHexOperand(operand)) return false;
    if (operand == "P" || operand == "p") return false;
    return kHexLetters.ContainsAny(operand);
}

std::string OperandValue(std::string_view operand) {
    // Suffixes are taken off the end, so the last-written one comes first in the list.
    std::size_t end = operand.size();
    while (end > 0 && (operand[end - 1] == '!' || operand[end - 1] == '%')) --end;
    const std::string_view suffixes = operand.substr(end);
    std::string value(operand.substr(0, end));

    if (value.starts_with('&'))
        value = NumberText(HexValue(std::string_view(value).substr(1)));
    else if (value.starts_with("-&"))
        value = NumberText(-static_cast<double>(HexValue(std::string_view(value).substr(2))));

    // Applied in the order in which they were written.
    for (const char suffix : suffixes) {
        // Each suffix reads the text the previous one wrote: "5!%" gives 120, then 1.2.
        const double x = ReadNumber(value);
        if (suffix == '%') {
            value = NumberText(x / 100);
        } else {
            // Only whole numbers from 0 to 170 have a table entry; 2.5 or 171 give the invalid
            // marker.
            if (!(x >= 0 && x <= 170 && x == static_cast<double>(static_cast<std::int32_t>(x))))
                return std::string(kInvalidMarker);
            value = FactorialText(static_cast<std::int32_t>(x));
        }
    }
    return value;
}

PreparedOperand PrepareOperand(std::string_view operand, bool letterTest, const Edition& edition) {
    PreparedOperand prepared;
    std::string& text = prepared.text;
    // In a hexadecimal operand "E" is a digit, so it gets no sign written behind it.
    const bool hex = edition.operandValues && IsHexOperand(operand);
    // Every exponent letter gets its sign written out: "E" becomes "E+", "E-" stays.
    text.reserve(operand.size() + 2);
    for (std::size_t i = 0; i < operand.size(); ++i) {
        text.push_back(operand[i]);
        if (operand[i] == 'E' && !hex && (i + 1 == operand.size() || operand[i + 1] != '-'))
            text.push_back('+');
    }
    if (letterTest && edition.operandValues) prepared.letterFailed = FailsLetterTest(text);
    // Replaced after the letter test, which lets "P" pass as it stands.
    if (text == "P" || text == "p") text = kPiText;
    if (edition.operandValues) {
        text = OperandValue(text);
        prepared.invalid = text.find('\0') != std::string::npos;
    }
    return prepared;
}

}  // namespace abacor::detail
