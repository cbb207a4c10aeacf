#pragma once
// A second, plainly written evaluation algorithm, for comparison with the engine: the differential
// test and fuzz target give both the same calls and expect the same text. It shares no code with
// the engine; it reads the engine's public header only to know which edition it is asked for.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "abacor/engine.h"

namespace abacor::reference {

// What the engine's Evaluate answers, for one of the four editions the engine names.
std::string Evaluate(std::string_view term, bool answerVersionOnly, bool basicOnly,
                     std::span<const std::string> variables, std::int32_t variableCount,
                     const Edition& edition);

}  // namespace abacor::reference
