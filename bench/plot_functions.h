#pragma once
// The plot workload of the benchmarks: 32 functions of x as the graph list would hold them, each
// beside fparser's spelling, and the sample texts the plotter hands to the engine.

#include <string>
#include <utility>
#include <vector>

namespace abacor::bench {

// Graph functions of x: ours and fparser's spelling.
inline const std::vector<std::pair<std::string, std::string>>& PlotFunctions() {
    static const std::vector<std::pair<std::string, std::string>> functions = {
        {"x*x", "x*x"},
        {"x^3-2*x", "x^3-2*x"},
        {"sin(x)", "sin(x)"},
        {"cos(x)*2", "cos(x)*2"},
        {"1/x", "1/x"},
        {"sqr(x)", "sqrt(x)"},
        {"x<1", "x<1"},
        {"x>0 and x<2", "(x>0)&(x<2)"},
        {"abs(x)", "abs(x)"},
        {"tan(x)", "tan(x)"},
        {"log(x)", "log(x)"},
        {"2*x+1", "2*x+1"},
        {"x*x*x/10", "x*x*x/10"},
        {"sin(x)*x", "sin(x)*x"},
        {"(x-1)*(x+1)", "(x-1)*(x+1)"},
        {"x^2-4", "x^2-4"},
        {"int(x)", "floor(x)"},
        {"atn(x)", "atan(x)"},
        {"-x", "-x"},
        {"x/2+3", "x/2+3"},
        {"sin(x)+cos(x)", "sin(x)+cos(x)"},
        {"sqr(abs(x))", "sqrt(abs(x))"},
        {"1/(x*x+1)", "1/(x*x+1)"},
        {"x=0 or x>3", "(x=0)|(x>3)"},
        {"not x<0", "!(x<0)"},
        {"x#3", "x%3"},
        {"5-x*x/4", "5-x*x/4"},
        {"sin(2*x)*3", "sin(2*x)*3"},
        {"x^4/100-x", "x^4/100-x"},
        {"cos(x*x)", "cos(x*x)"},
        {"2^x", "2^x"},
        {"sgn(x)*2", "sign(x)*2"},
    };
    return functions;
}

// Every lower-case x replaced by the sample written in parentheses, as the plotter writes it.
inline std::string Sample(const std::string& function, const std::string& number) {
    std::string term;
    for (const char c : function) {
        if (c == 'x')
            term += "(" + number + ")";
        else
            term += c;
    }
    return term;
}

// fparser reads no number that starts with its decimal point: "0" goes in front of the point.
// Built by appending, since GCC 12 at -O3 reports a false overlap (-Wrestrict) for a string
// made with insert or with a literal in front of operator+.
inline std::string PeerNumber(const std::string& number) {
    const std::size_t point = number[0] == '-' ? 1 : 0;
    if (number[point] != '.') return number;
    std::string written;
    written.reserve(number.size() + 1);
    written.append(number, 0, point).append(1, '0').append(number, point);
    return written;
}

}  // namespace abacor::bench
