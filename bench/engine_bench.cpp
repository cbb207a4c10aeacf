// Engine speed: a corpus of typical terms and the plot workload, each beside the same work done by
// fparser with one parser object kept across calls (how a calculator or a plotter holds it; the
// figures with a new object for every call are printed beside them), and the growth of the running
// time with the size of long terms. Ends with one line of ratios.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fparser.hh>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "abacor/engine.h"
#include "bench_summary.h"
#include "plot_functions.h"

namespace {

using abacor::bench::PeerNumber;
using abacor::bench::PlotFunctions;
using abacor::bench::Sample;

struct Pair {
    const char* name;
    std::string ours;
    std::string peer;  // the same term in fparser's syntax
};

std::string FortyOperations(bool peer) {
    std::string term = "1";
    const char* ops = "+*-/";
    for (int index = 0; index < 40; ++index) {
        term += ops[index % 4];
        term += std::to_string(index % 9 + 1);
    }
    (void)peer;
    return term;
}

const std::vector<Pair>& Corpus() {
    static const std::vector<Pair> corpus = {
        {"short_sum", "1+1+2*3/4", "1+1+2*3/4"},
        {"precedence", "2+3*4-5/2", "2+3*4-5/2"},
        {"subtraction", "10-2-3", "10-2-3"},
        {"remainder", "7#4*2+9/7#4", "7%4*2+9/(7%4)"},
        {"three_deep", "((1+2)*(3+(4-1)))/((5-6)*(7+8))", "((1+2)*(3+(4-1)))/((5-6)*(7+8))"},
        {"powers", "2^10+3^2-2^0.5", "2^10+3^2-2^0.5"},
        {"negative_base", "-2^2+(-2)^2", "-(2^2)+(-2)^2"},
        {"functions", "sqr(16)+sin(0.5)*cos(0.5)", "sqrt(16)+sin(0.5)*cos(0.5)"},
        {"more_functions", "log(10)+abs(-3)+int(2.7)", "log(10)+abs(-3)+floor(2.7)"},
        {"exponents", "1E-5*3+1/3", "1e-5*3+1/3"},
        {"forty_operations", FortyOperations(false), FortyOperations(true)},
        {"relational", "1+1=2 and 3>2", "(1+1=2)&(3>2)"},
    };
    return corpus;
}

struct PlotTexts {
    std::vector<std::string> ours;
    std::vector<std::string> peer;
};

const PlotTexts& PlotWorkload() {
    static const PlotTexts texts = [] {
        PlotTexts result;
        const std::string table[1];
        for (const auto& [ours, peer] : PlotFunctions()) {
            for (int p = -150; p <= 150; ++p) {
                // The sample as the engine writes numbers: the plot's own number text.
                const std::string number = abacor::Calculate(std::to_string(p) + "/10", true, true);
                result.ours.push_back(Sample(ours, number));
                result.peer.push_back(Sample(peer, PeerNumber(number)));
            }
        }
        return result;
    }();
    return texts;
}

const std::string kNoVariables[1];
const std::vector<std::string> kSavedValues(32);

void OursCorpus(benchmark::State& state, const Pair& pair) {
    for (auto _ : state)
        benchmark::DoNotOptimize(abacor::Evaluate(pair.ours, false, false, kSavedValues, 32));
}

// fparser as a calculator holds it: one parser object kept across calls, each text parsed anew.
void PeerCorpus(benchmark::State& state, const Pair& pair) {
    FunctionParser parser;
    const double variables[1] = {0};
    for (auto _ : state) {
        parser.Parse(pair.peer, "");
        benchmark::DoNotOptimize(parser.Eval(variables));
    }
}

// For the record: a new parser object for every call, which adds its set-up to fparser's time.
void PeerCorpusNewObject(benchmark::State& state, const Pair& pair) {
    const double variables[1] = {0};
    for (auto _ : state) {
        FunctionParser parser;
        parser.Parse(pair.peer, "");
        benchmark::DoNotOptimize(parser.Eval(variables));
    }
}

void OursPlot(benchmark::State& state) {
    const PlotTexts& texts = PlotWorkload();
    for (auto _ : state)
        for (const std::string& term : texts.ours)
            benchmark::DoNotOptimize(abacor::Evaluate(term, false, false, kNoVariables, 0));
}

void PeerPlot(benchmark::State& state) {
    const PlotTexts& texts = PlotWorkload();
    FunctionParser parser;
    const double variables[1] = {0};
    for (auto _ : state) {
        for (const std::string& text : texts.peer) {
            parser.Parse(text, "");
            benchmark::DoNotOptimize(parser.Eval(variables));
        }
    }
}

void PeerPlotNewObject(benchmark::State& state) {
    const PlotTexts& texts = PlotWorkload();
    const double variables[1] = {0};
    for (auto _ : state) {
        for (const std::string& text : texts.peer) {
            FunctionParser parser;
            parser.Parse(text, "");
            benchmark::DoNotOptimize(parser.Eval(variables));
        }
    }
}

// Long terms of one shape, n operations or levels.
std::string Repeat(const std::string& piece, long count) {
    std::string text;
    text.reserve(piece.size() * static_cast<std::size_t>(count));
    for (long index = 0; index < count; ++index) text += piece;
    return text;
}

// The parts one after the other; appended rather than added up with operator+, for the same
// false -Wrestrict report as in PeerNumber.
std::string Joined(std::initializer_list<std::string_view> parts) {
    std::string text;
    for (const std::string_view part : parts) text += part;
    return text;
}

// Half of the operations of `front`, then `back` for the other half: a front that reduces a little
// each round in front of a back that never reduces.
std::string FrontBack(const std::string& front, const std::string& back, long n) {
    return Joined({Repeat(front, n / 2), "1", Repeat(back, n / 2)});
}

std::string Shape(const std::string& shape, long n) {
    if (shape == "flat_sum") return Joined({"1", Repeat("+1", n)});
    if (shape == "flat_product") return Joined({"1", Repeat("*1", n)});
    if (shape == "nested_parentheses") return Joined({Repeat("(", n), "1", Repeat(")", n)});
    if (shape == "minus_runs") return Joined({"1", Repeat("-", n), "1"});
    if (shape == "letters") return Repeat("xyz", n / 3 + 1);
    // Found by the search for slow inputs (slow_input_search): each once took a round over the
    // whole term for every operator, group or word it reduced.
    if (shape == "power_chain") return Joined({"1", Repeat("^1", n)});
    if (shape == "equal_chain") return Joined({"1", Repeat("=1", n)});
    if (shape == "less_groups") return Joined({Repeat("(1)<", n), "2"});
    if (shape == "not_groups") return Joined({Repeat("(0)not", n), "(0)"});
    if (shape == "variable_products") return Joined({Repeat("var(1)*var(2)+", n / 2), "1"});
    if (shape == "and_chain") return Joined({"1", Repeat("and1", n)});
    if (shape == "percent_powers") return Joined({"50%", Repeat("^50%", n)});
    if (shape == "product_quotients") return Joined({"1", Repeat("*1/1", n / 2)});
    if (shape == "powers_before_letter_groups") return FrontBack("1^", "+(x)", n);
    if (shape == "groups_before_guarded_powers") return FrontBack("(1)+", "+2^-1", n);
    if (shape == "powers_before_letter_powers") return FrontBack("1^", "+(1)^x", n);
    // Operands that grow by a digit each round: once read whole every round.
    if (shape == "growing_not_operand") return Joined({Repeat("(1not", n), "1", Repeat(")", n)});
    if (shape == "not_groups_before_comparisons") return FrontBack("(0)not", "<x", n);
    return Joined({Repeat("(1)+", n), "1"});  // parenthesis_sum
}

// The robustness set: inputs of 64 KiB that reduce one operator, group or word a round.
std::string Chain(const std::string& part) {
    std::string term;
    while (term.size() + part.size() <= 65528) term += part;
    return term + "1";
}

struct RobustnessInput {
    std::string name;
    const abacor::Edition* edition;
    std::string term;
};

const std::vector<RobustnessInput>& RobustnessSet() {
    static const std::vector<RobustnessInput> set = [] {
        const abacor::Edition* full = &abacor::FullEdition();
        std::vector<RobustnessInput> inputs = {
            {"not", full, Chain("not ")},
            {"and", full, Chain("1 and ")},
            {"xor", full, Chain("1xor")},
            {"less", full, Chain("(1)<")},
            {"unequal", full, Chain("(1)<>")},
            {"sine_less", full, Chain("sin(1)<")},
            {"or_groups", full, Chain("(1<1)or")},
            {"parenthesis_sum", full, Chain("(1)+")},
            {"minus_group_sum", full, Chain("-(1)+")},
            {"nested", full, Joined({Repeat("(", 32760), "1", Repeat(")", 32760)})},
            {"sums", full, Chain("1+")},
            {"equal_chain", full, Chain("1=")},
            {"variable_products", full, Chain("var(1)*var(2)+")},
            {"percent_powers", full, Chain("50%^")},
        };
        // The inputs that once took seconds, in every edition.
        const std::pair<const char*, const abacor::Edition*> editions[] = {
            {"full", full},
            {"3.01", &abacor::Edition301()},
            {"2.01", &abacor::Edition201()},
            {"1.01", &abacor::Edition101()},
        };
        for (const auto& [name, edition] : editions) {
            const std::string suffix = std::string("/") + name;
            inputs.push_back({"power_chain" + suffix, edition, Chain("1^")});
            inputs.push_back({"not_groups" + suffix, edition, Chain("(0)not")});
            inputs.push_back({"quotient_groups" + suffix, edition, Chain("(1)/")});
            inputs.push_back(
                {"powers_before_letter_groups" + suffix, edition, FrontBack("1^", "+(x)", 21844)});
            inputs.push_back({"powers_before_letter_powers" + suffix,
                              edition,
                              FrontBack("1^", "+(1)^x", 16382)});
            // An operand that grows by a digit each round, beside the words that grow it.
            inputs.push_back({"growing_not_operand" + suffix,
                              edition,
                              Joined({Repeat("(1not", 10922), "1", Repeat(")", 10922)})});
            inputs.push_back({"not_groups_before_comparisons" + suffix,
                              edition,
                              FrontBack("(0)not", "<x", 16000)});
        }
        return inputs;
    }();
    return set;
}

const std::vector<std::string> kSavedNumbers = [] {
    std::vector<std::string> values(32);
    for (std::size_t index = 0; index < values.size(); ++index)
        values[index] = std::to_string(index + 1);
    return values;
}();

void Robustness(benchmark::State& state, const RobustnessInput& input) {
    for (auto _ : state)
        benchmark::DoNotOptimize(
            abacor::Evaluate(input.term, false, false, kSavedNumbers, 32, *input.edition));
}

void Growth(benchmark::State& state, const std::string& shape, const abacor::Edition* edition) {
    const std::string term = Shape(shape, state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(abacor::Evaluate(term, false, false, kSavedNumbers, 32, *edition));
    state.SetLabel(std::to_string(term.size()) + " bytes");
}

}  // namespace

int main(int argc, char** argv) {
    for (const Pair& pair : Corpus()) {
        benchmark::RegisterBenchmark(
            (std::string("corpus/ours/") + pair.name).c_str(), OursCorpus, pair);
        benchmark::RegisterBenchmark(
            (std::string("corpus/fparser/") + pair.name).c_str(), PeerCorpus, pair);
        benchmark::RegisterBenchmark(
            (std::string("corpus/fparser_new_object/") + pair.name).c_str(),
            PeerCorpusNewObject,
            pair);
    }
    benchmark::RegisterBenchmark("plot/ours", OursPlot)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("plot/fparser", PeerPlot)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("plot/fparser_new_object", PeerPlotNewObject)
        ->Unit(benchmark::kMillisecond);
    struct GrowthShape {
        std::string shape;
        const abacor::Edition* edition;
        std::vector<long> sizes;
        std::string name;  // the shape, and the edition where it is not the full one
    };
    const std::vector<long> kThreeSizes = {1000, 10000, 100000};
    const std::vector<long> kTwoSizes = {1000, 10000};
    std::vector<GrowthShape> shapes;
    for (const char* shape : {"flat_sum",
                              "flat_product",
                              "nested_parentheses",
                              "minus_runs",
                              "letters",
                              "parenthesis_sum",
                              "power_chain",
                              "equal_chain",
                              "less_groups",
                              "not_groups",
                              "variable_products",
                              "and_chain",
                              "percent_powers",
                              "product_quotients",
                              "powers_before_letter_groups",
                              "groups_before_guarded_powers",
                              "powers_before_letter_powers"})
        shapes.push_back({shape, &abacor::FullEdition(), kThreeSizes, shape});
    // The earlier editions work every term over the text.
    shapes.push_back({"not_groups_before_comparisons",
                      &abacor::FullEdition(),
                      kTwoSizes,
                      "not_groups_before_comparisons"});
    for (const char* shape : {"flat_sum",
                              "power_chain",
                              "not_groups",
                              "powers_before_letter_groups",
                              "growing_not_operand"})
        shapes.push_back({shape, &abacor::Edition301(), kTwoSizes, std::string(shape) + "/3.01"});
    shapes.push_back({"power_chain", &abacor::Edition101(), kTwoSizes, "power_chain/1.01"});
    for (const GrowthShape& shape : shapes) {
        auto* benchmark = benchmark::RegisterBenchmark(
            ("growth/" + shape.name).c_str(), Growth, shape.shape, shape.edition);
        for (const long size : shape.sizes) benchmark->Arg(size);
        // Calls enough for a tenth of a second each repetition: a single call of the smallest
        // size is over before the timer means much, and would meet cold caches.
        benchmark->Unit(benchmark::kMillisecond)->MinTime(0.1);
    }

    for (const RobustnessInput& input : RobustnessSet())
        benchmark::RegisterBenchmark(("robustness/" + input.name).c_str(), Robustness, input)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);

    abacor::bench::SummaryReporter reporter;
    abacor::bench::RunRepeated(argc, argv, reporter);
    const auto median = [&](const std::string& name) { return reporter.Median(name); };
    // fparser with one parser object kept, and with a new object each call for the record.
    std::printf("\nours / fparser per corpus term (kept parser, new object):\n");
    double logSum = 0;
    double logSumNew = 0;
    int terms = 0;
    for (const Pair& pair : Corpus()) {
        const double ours = median(std::string("corpus/ours/") + pair.name);
        const double ratio = ours / median(std::string("corpus/fparser/") + pair.name);
        const double ratioNew =
            ours / median(std::string("corpus/fparser_new_object/") + pair.name);
        std::printf("  %-18s %6.2f %6.2f\n", pair.name, ratio, ratioNew);
        if (std::isfinite(ratio) && std::isfinite(ratioNew)) {
            logSum += std::log(ratio);
            logSumNew += std::log(ratioNew);
            ++terms;
        }
    }
    const double corpus = terms ? std::exp(logSum / terms) : NAN;
    const double corpusNew = terms ? std::exp(logSumNew / terms) : NAN;
    const double plot = median("plot/ours") / median("plot/fparser");
    const double plotNew = median("plot/ours") / median("plot/fparser_new_object");
    std::printf("  geometric mean     %6.2f %6.2f\nplot: ours / fparser %.2f (new object %.2f)\n",
                corpus,
                corpusNew,
                plot,
                plotNew);
    std::printf("growth, time ratio from each size to the next:\n");
    double worstGrowth = 0;
    for (const GrowthShape& shape : shapes) {
        std::printf("  %-34s", shape.name.c_str());
        const std::vector<long>& sizes = shape.sizes;
        for (std::size_t index = 1; index < sizes.size(); ++index) {
            const std::string name = "growth/" + shape.name + "/";
            const double ratio = median(name + std::to_string(sizes[index])) /
                                 median(name + std::to_string(sizes[index - 1]));
            std::printf(" %8.2f", ratio);
            worstGrowth = std::max(worstGrowth, ratio);
        }
        std::printf("\n");
    }
    std::string slowestName;
    double slowest = 0;
    for (const RobustnessInput& input : RobustnessSet()) {
        const double time = median("robustness/" + input.name);
        if (time > slowest) {
            slowest = time;
            slowestName = input.name;
        }
    }
    std::printf("robustness: slowest 64 KiB input %s, %.1f ms\n", slowestName.c_str(), slowest);
    std::printf("ratios: corpus %.2f plot %.2f growth %.1f\n", corpus, plot, worstGrowth);
    return 0;
}
