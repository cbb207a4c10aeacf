#pragma once
// The kinds of mode a calculator window can be in. The full release's window has all five; the
// third release's beta switches between the two calculators. Here, where the script core (which
// answers a script's kind) and the windows both see it.

namespace abacor {

// Numbered 0 to 4 as the window has always numbered them. The info screen is a script that
// draws nothing.
enum class ModeKind : int {
    SimpleCalculator = 0,
    AdvancedCalculator = 1,
    GraphMode = 2,
    Script = 3,
    GraphicScript = 4,
};

}  // namespace abacor
