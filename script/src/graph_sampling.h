#pragma once
// One graph function evaluated at many x, as the plot samples it and as the readings of graph
// mode (trace, snapping, table) read it: the function text with every lower-case "x" replaced by
// the number in parentheses, handed to the engine with no variables. Plot and readings share this
// so that a value read off the graph is the value the plot drew.

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace abacor {

class FunctionSampler {
public:
    FunctionSampler() = default;
    explicit FunctionSampler(std::string_view function) { SetFunction(function); }

    // The function sampled from now on; its text must outlive the sampler's use of it.
    void SetFunction(std::string_view function);

    // The engine's number for the function at the x written as `bracketedX`, "(" + x's number
    // text + ")": what ReadNumber makes of the result, which Result() then holds.
    double Evaluate(std::string_view bracketedX);
    const std::string& Result() const { return m_result; }

private:
    // The function text cut at its "x"s: the pieces between them, so that each sample only joins
    // pieces and numbers.
    std::vector<std::string_view> m_pieces;
    // Their room is kept from sample to sample.
    std::string m_term;
    std::string m_result;
};

// x as a sample writes it into the term: "(" + the engine's number text of x + ")".
std::string BracketedX(double x);
std::string BracketedX(std::string_view xText);

}  // namespace abacor
