// Graph mode's redraw: 32 functions sampled at 301 points through the engine and painted into
// the canvas's pixels, beside the same plot drawn nowhere (the engine's share) and beside fparser
// evaluating the same 9,632 sample texts with one parser object kept across calls, as a plotting
// program holds it. Ends with the two ratios.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <fparser.hh>
#include <map>
#include <string>
#include <vector>

#include "abacor/engine.h"
#include "abacor/script/canvas.h"
#include "abacor/script/function_plot.h"
#include "abacor/script/raster_canvas.h"
#include "plot_functions.h"

namespace {

using abacor::bench::PeerNumber;
using abacor::bench::PlotFunctions;
using abacor::bench::Sample;

// Takes every drawing and draws nothing.
class NullCanvas final : public abacor::Canvas {
public:
    bool Clear() override { return true; }
    void SetPixel(double, double, abacor::Rgb) override {}
    void Line(double, double, double, double, abacor::Rgb) override {}
    void Rectangle(double, double, double, double, abacor::Rgb) override {}
    void FilledRectangle(double, double, double, double, abacor::Rgb) override {}
    void Circle(double, double, double, abacor::Rgb) override {}
    void Ellipse(double, double, double, double, double, double, abacor::Rgb) override {}
};

abacor::GraphFunctionSlots Functions() {
    abacor::GraphFunctionSlots functions;
    for (std::size_t slot = 0; slot < functions.size(); ++slot)
        functions[slot] = PlotFunctions()[slot].first;
    return functions;
}

void Redraw(benchmark::State& state) {
    const abacor::GraphFunctionSlots functions = Functions();
    abacor::RasterCanvas canvas;
    for (auto _ : state) {
        abacor::PlotGraphFunctions(functions, abacor::kStartZoomFactor, canvas);
        benchmark::DoNotOptimize(canvas.Pixels());
    }
}

void EngineOnly(benchmark::State& state) {
    const abacor::GraphFunctionSlots functions = Functions();
    NullCanvas canvas;
    for (auto _ : state) abacor::PlotGraphFunctions(functions, abacor::kStartZoomFactor, canvas);
}

// The sample texts in fparser's spelling, x written as the plot writes it.
std::vector<std::string> PeerSamples() {
    std::vector<std::string> samples;
    for (const auto& function : PlotFunctions()) {
        for (int p = -150; p <= 150; ++p) {
            const std::string number = abacor::NumberText(p / double{abacor::kStartZoomFactor});
            samples.push_back(Sample(function.second, PeerNumber(number)));
        }
    }
    return samples;
}

void PeerKeptParser(benchmark::State& state) {
    const std::vector<std::string> samples = PeerSamples();
    FunctionParser parser;
    const double variables[1] = {0};
    for (auto _ : state) {
        for (const std::string& text : samples) {
            parser.Parse(text, "");
            benchmark::DoNotOptimize(parser.Eval(variables));
        }
    }
    state.SetLabel(std::to_string(samples.size()) + " texts");
}

// Collects the medians of the repetitions for the summary.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& reports) override {
        ConsoleReporter::ReportRuns(reports);
        for (const Run& run : reports)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                m_medians[run.run_name.function_name] = run.GetAdjustedRealTime();
    }
    std::map<std::string, double> m_medians;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::RegisterBenchmark("plot/redraw", Redraw)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("plot/engine", EngineOnly)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("plot/fparser_kept", PeerKeptParser)
        ->Unit(benchmark::kMillisecond);

    std::vector<char*> arguments(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=5";
    std::string aggregates = "--benchmark_report_aggregates_only=true";
    arguments.push_back(repetitions.data());
    arguments.push_back(aggregates.data());
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    const auto median = [&](const std::string& name) {
        const auto found = reporter.m_medians.find(name);
        return found == reporter.m_medians.end() ? NAN : found->second;
    };
    const double redraw = median("plot/redraw");
    const double engine = median("plot/engine");
    const double peer = median("plot/fparser_kept");
    std::printf("\nplot: redraw %.2f ms, engine %.2f ms, fparser with a kept parser %.2f ms\n",
                redraw,
                engine,
                peer);
    std::printf("ratios: painting / engine %.2f, engine plot / fparser kept %.2f\n",
                (redraw - engine) / engine,
                engine / peer);
    return 0;
}
