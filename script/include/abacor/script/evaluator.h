#pragma once
// The engine as a script session calls it. Every calculation of a session goes through one
// Evaluator: the terms of the script lines and the texts of the status panel and the info screen.
// The window and the tools use the engine itself; a caller that wants a budget or a clock around
// the calls puts its own evaluator in between.

#include <span>
#include <string>
#include <string_view>

namespace abacor {

class Evaluator {
public:
    virtual ~Evaluator() = default;

    // A term of a script line. Console words answer with the version text, and var(0) up to
    // var(kReadableVariables - 1) read `variables`.
    virtual std::string Term(std::string_view term, std::span<const std::string> variables) = 0;

    // A text calculated without variables, with the engine's two switches: "" with
    // answerVersionOnly gives the version text, "COPYRIGHT" with basicOnly the console's answer.
    virtual std::string Calculate(std::string_view text, bool answerVersionOnly,
                                  bool basicOnly) = 0;
};

// The full release's engine behind both calls. It holds no state, so one object serves every
// session.
Evaluator& EngineEvaluator();

}  // namespace abacor
