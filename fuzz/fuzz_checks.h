#pragma once
// What every fuzz target asserts about one engine call. A failed check prints the call and
// aborts, which libFuzzer reports as a crash and keeps the input.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "abacor/engine.h"

namespace abacor::fuzz {

// One engine call per input: its first byte chooses the edition, the two switches and the
// variable count, so the fuzzer reaches every combination and its two-second limit applies to
// a single call. (Every combination for every input would be 80 calls, and the limit would trip
// on work that is long only by design, such as the substitutions of a runaway variable.)
struct Call {
    const Edition* edition;
    bool answerVersionOnly;
    bool basicOnly;
    bool calculate;  // Calculate instead of Evaluate; the count is then 0
    std::int32_t variableCount;
};

// The call a selector byte chooses: the edition from bits 0-1, answerVersionOnly from bit 2,
// basicOnly from bit 3, and from the high four bits, modulo 5, Calculate or Evaluate with the
// count 0, 31, 32 or 32767 (no variables, the advanced calculator's 31, one more, and the script
// executor's 32767).
Call ChooseCall(std::uint8_t selector);

// A variable table padded with empty entries to at least a count, as the callers pad theirs.
// Kept across inputs so that the 32767 entries are not built again for every input.
class PaddedTable {
public:
    // Replaces the entries; `Span(count)` then covers them and pads them to `count`.
    void Assign(std::span<const std::string_view> entries);
    std::span<const std::string> Span(std::int32_t count) const;

private:
    void ClearUsed();

    std::vector<std::string> m_entries;
    std::size_t m_used = 0;
};

// Evaluates and checks the result: no exception escapes, the result is valid UTF-8 when every
// input text was, the logical pass's code characters (0 to 4) leave only where an input held
// them, and no "inf" or "nan" comes from a computation.
void CheckedEvaluate(std::string_view term, bool answerVersionOnly, bool basicOnly,
                     std::span<const std::string> variables, std::int32_t variableCount,
                     const Edition& edition);

// Calculate with the same checks and no variables.
void CheckedCalculate(std::string_view term, bool answerVersionOnly, bool basicOnly,
                      const Edition& edition);

}  // namespace abacor::fuzz
