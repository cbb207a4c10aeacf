/*
 * Adapts the engine's free functions to the Evaluator interface: Term calls Evaluate with
 * kReadableVariables, and Calculate passes its flags through unchanged.
 */
#include "abacor/script/evaluator.h"

#include "abacor/engine.h"
#include "abacor/script/script_values.h"

namespace abacor {

namespace {

class Engine final : public Evaluator {
public:
    std::string Term(std::string_view term, std::span<const std::string> variables) override {
        return Evaluate(term, true, false, variables, kReadableVariables);
    }
    std::string Calculate(std::string_view text, bool answerVersionOnly, bool basicOnly) override {
        return abacor::Calculate(text, answerVersionOnly, basicOnly);
    }
};

}  // namespace

// One shared instance, built on the first call and returned by reference to every caller.
Evaluator& EngineEvaluator() {
    static Engine engine;
    return engine;
}

}  // namespace abacor
