#pragma once
// Operands: the preparation every operand goes through before it is computed, the operand value
// with its hexadecimal prefix and its "!" and "%" suffixes, and the factorial table.

#include <cstdint>
#include <string>
#include <string_view>

namespace abacor {
struct Edition;
}

namespace abacor::detail {

// The text of length 1 holding code 0: a factorial that cannot be taken.
inline constexpr std::string_view kInvalidMarker{"\0", 1};
inline constexpr std::string_view kPiText = "3.1415926535";

// Entry n of the fixed factorial table; the empty text outside 0..170.
std::string_view FactorialText(std::int32_t n);

// The operand with its hexadecimal prefix and its suffixes evaluated, as number text; unchanged
// without prefix and suffix; the invalid marker when a "!" cannot be applied.
std::string OperandValue(std::string_view operand);

// An operand counts as hexadecimal when it starts with "&" or "-&".
bool IsHexOperand(std::string_view operand);

// True when a decimal operand holds a hexadecimal letter or "P" without being exactly "P".
bool FailsLetterTest(std::string_view operand);

struct PreparedOperand {
    std::string text;
    bool letterFailed = false;  // only set when the letter test applies
    bool invalid = false;       // the value holds the invalid marker
};

// The exponent letter written with its sign, the lone "P" as the pi text and, where the edition
// knows them, the operand value and (in the arithmetic pass) the letter test.
PreparedOperand PrepareOperand(std::string_view operand, bool letterTest, const Edition& edition);

}  // namespace abacor::detail
