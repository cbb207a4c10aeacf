// The engine's work on the corpus and on the plot, done once and always the same way, for an
// instruction count that does not vary from run to run as times do:
//   valgrind --tool=callgrind --toggle-collect='*RunCorpus*' build-bench/bench/engine_instructions
// counts the corpus (every term of engine_bench's corpus, 100 times), and '*RunPlot*' the plot
// (32 functions at 301 samples each). `make instructions` prints both.
#include <cstdio>
#include <string>
#include <vector>

#include "abacor/engine.h"
#include "plot_functions.h"

namespace {

const std::vector<std::string> kSavedValues(32);
const std::string kNoVariables[1];

std::string FortyOperations() {
    std::string term = "1";
    for (int index = 0; index < 40; ++index) {
        term += "+*-/"[index % 4];
        term += std::to_string(index % 9 + 1);
    }
    return term;
}

// The terms of engine_bench's corpus, in our spelling.
const std::vector<std::string> kCorpus = {"1+1+2*3/4",
                                          "2+3*4-5/2",
                                          "10-2-3",
                                          "7#4*2+9/7#4",
                                          "((1+2)*(3+(4-1)))/((5-6)*(7+8))",
                                          "2^10+3^2-2^0.5",
                                          "-2^2+(-2)^2",
                                          "sqr(16)+sin(0.5)*cos(0.5)",
                                          "log(10)+abs(-3)+int(2.7)",
                                          "1E-5*3+1/3",
                                          FortyOperations(),
                                          "1+1=2 and 3>2"};

}  // namespace

// Kept out of line and outside any namespace, so that callgrind finds them by name.
[[gnu::noinline]] std::size_t RunCorpus() {
    std::size_t size = 0;
    for (int round = 0; round < 100; ++round)
        for (const std::string& term : kCorpus)
            size += abacor::Evaluate(term, false, false, kSavedValues, 32).size();
    return size;
}

[[gnu::noinline]] std::size_t RunPlot(const std::vector<std::string>& samples) {
    std::size_t size = 0;
    for (const std::string& term : samples)
        size += abacor::Evaluate(term, false, false, kNoVariables, 0).size();
    return size;
}

int main() {
    std::vector<std::string> samples;
    for (const auto& [ours, peer] : abacor::bench::PlotFunctions()) {
        (void)peer;
        for (int p = -150; p <= 150; ++p)
            samples.push_back(abacor::bench::Sample(
                ours, abacor::Calculate(std::to_string(p) + "/10", true, true)));
    }
    const std::size_t corpus = RunCorpus();
    const std::size_t plot = RunPlot(samples);
    std::printf("%zu %zu\n", corpus, plot);
}
