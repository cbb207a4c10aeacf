#include "abacor/script/script_values.h"

#include <utility>

namespace abacor {

const std::string& ScriptValues::Variable(std::size_t index) const {
    static const std::string kEmpty;
    return index < variables.size() ? variables[index] : kEmpty;
}

void ScriptValues::SetVariable(std::size_t index, std::string value) {
    if (index >= variables.size()) variables.resize(index + 1);
    variables[index] = std::move(value);
}

bool ScriptValues::IsBound(int line) const {
    return line >= 0 && line < kNamedDisplayLines && bindings[static_cast<std::size_t>(line)] != -1;
}

void ScriptValues::StartRun() {
    variables.clear();
    // A value the user entered for a bound line is where its variable starts. An empty one says
    // nothing: it must not wipe what another line bound to the same variable brought in. Line 32,
    // which no DISPLAY can name, keeps its binding.
    for (std::size_t line = 0; line < kNamedDisplayLines; ++line) {
        int& binding = bindings[line];
        if (binding != -1 && !setValues[line].empty())
            SetVariable(static_cast<std::size_t>(binding), setValues[line]);
        binding = -1;
    }
}

}  // namespace abacor
