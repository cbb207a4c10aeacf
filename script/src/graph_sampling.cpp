/*
 * Splits a function's text once at each "x", then for every sample joins the pieces around the
 * bracketed number and has the engine evaluate that term with no variables.
 */
#include "graph_sampling.h"

#include "abacor/engine.h"

namespace abacor {

void FunctionSampler::SetFunction(std::string_view function) {
    m_pieces.clear();
    // Each find starts at the front of the shrunk view: "2x+x" gives the pieces "2", "+" and "",
    // so "(3)" builds "2(3)+(3)".
    for (std::size_t x = function.find('x'); x != std::string_view::npos; x = function.find('x')) {
        m_pieces.push_back(function.substr(0, x));
        function.remove_prefix(x + 1);
    }
    m_pieces.push_back(function);
}

double FunctionSampler::Evaluate(std::string_view bracketedX) {
    const std::string noVariables[1];
    m_term.assign(m_pieces.front());
    for (std::size_t piece = 1; piece < m_pieces.size(); ++piece)
        m_term.append(bracketedX).append(m_pieces[piece]);
    return EvaluateValue(m_result, m_term, false, noVariables, 0);
}

std::string BracketedX(double x) {
    return BracketedX(NumberText(x));
}

std::string BracketedX(std::string_view xText) {
    std::string bracketed;
    bracketed.reserve(xText.size() + 2);
    bracketed.append(1, '(').append(xText).append(1, ')');
    return bracketed;
}

}  // namespace abacor
