#pragma once
// The straightforward evaluation algorithm, for comparison with the engine.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "abacor/engine.h"

namespace abacor::reference {

std::string Evaluate(std::string_view term, bool answerVersionOnly, bool basicOnly,
                     std::span<const std::string> variables, std::int32_t variableCount,
                     const Edition& edition);

}  // namespace abacor::reference
