#pragma once
// The values of a script as the window keeps them from run to run: the script variables, the
// variable each display line shows, and the values the user entered for display lines.

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace abacor {

// Script variables var(0) up to var(kVariableSlots - 1); terms read the first kReadableVariables.
inline constexpr std::size_t kVariableSlots = 32768;
inline constexpr int kReadableVariables = 32767;
// Display lines with a binding, an entered value and a written mark: 0 to 31 can be named,
// 32 is reached only by counting on.
inline constexpr int kDisplaySlots = 33;
inline constexpr int kNamedDisplayLines = 32;

struct ScriptValues {
    ScriptValues() { bindings.fill(-1); }

    // The value of var(index); empty for a variable without one.
    const std::string& Variable(std::size_t index) const;
    void SetVariable(std::size_t index, std::string value);

    // Whether the last run bound display line `line` (0 to 31) to a variable.
    bool IsBound(int line) const;

    // The start of a run: no variable has a value but those the user entered for a bound line,
    // and no line is bound.
    void StartRun();

    // Only the slots up to the highest one written hold a value; the others are empty.
    std::vector<std::string> variables;
    // Per display line: the number of the variable bound to it, -1 for none.
    std::array<int, kDisplaySlots> bindings{};
    // Per display line: the value the user entered for it, "" for none.
    std::array<std::string, kDisplaySlots> setValues;
};

}  // namespace abacor
