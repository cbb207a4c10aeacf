// Graph mode's redraw: 32 functions sampled at 301 points through the engine and painted into
// the canvas's pixels, the same with the drawing calls recorded beside the pixels as the window
// does for its SVG pictures, beside the same plot drawn nowhere (the engine's share) and fparser
// evaluating the same 9,632 sample texts with one parser object kept across calls, as a plotting
// program holds it. Ends with the two ratios. Then the readings of graph mode: the points the
// trace snaps to, found for all 32 functions over the visible range at the starting zoom, one
// step of the trace (every function's value at one x), and one snap to the next intersection;
// ends with their times against the window's budgets.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <fparser.hh>
#include <string>
#include <vector>

#include "abacor/engine.h"
#include "abacor/script/canvas_recording.h"
#include "abacor/script/function_plot.h"
#include "abacor/script/graph_reading.h"
#include "abacor/script/raster_canvas.h"
#include "abacor/script/tee_canvas.h"
#include "bench_summary.h"
#include "null_canvas.h"
#include "plot_functions.h"

namespace {

using abacor::bench::NullCanvas;
using abacor::bench::PeerNumber;
using abacor::bench::PlotFunctions;
using abacor::bench::Sample;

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

// The window's canvas: the pixels and the recording of the calls, one drawing call each.
struct RecordedRaster {
    abacor::RasterCanvas raster;
    abacor::CanvasRecording recording;
    abacor::TeeCanvas canvas{raster, recording};
};

void RedrawRecorded(benchmark::State& state) {
    const abacor::GraphFunctionSlots functions = Functions();
    RecordedRaster recorded;
    for (auto _ : state) {
        abacor::PlotGraphFunctions(functions, abacor::kStartZoomFactor, recorded.canvas);
        benchmark::DoNotOptimize(recorded.raster.Pixels());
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

// The visible range at the starting zoom: 150 pixels of a tenth of a unit each side of 0.
constexpr double kVisibleFrom = -15;
constexpr double kVisibleTo = 15;

void Points(benchmark::State& state) {
    const abacor::GraphFunctionSlots functions = Functions();
    std::size_t found = 0;
    for (auto _ : state) {
        const std::vector<abacor::GraphPoint> points =
            abacor::FindGraphPoints(functions, kVisibleFrom, kVisibleTo);
        found = points.size();
        benchmark::DoNotOptimize(points.data());
    }
    state.counters["points"] = static_cast<double>(found);
}

// One step of the trace: the label reads every function's value at the marker's new x, a pixel
// column to the right of the last (steps run across the canvas as the key is held down).
void TraceStep(benchmark::State& state) {
    const abacor::GraphFunctionSlots functions = Functions();
    int column = -150;
    for (auto _ : state) {
        const double x = column / double{abacor::kStartZoomFactor};
        for (const std::string& function : functions)
            benchmark::DoNotOptimize(abacor::GraphValueAt(function, x));
        column = column == 150 ? -150 : column + 1;
    }
}

// The snap key I: the next intersection of the first function with any of the 31 others.
void NextIntersection(benchmark::State& state) {
    const abacor::GraphFunctionSlots functions = Functions();
    for (auto _ : state) {
        benchmark::DoNotOptimize(abacor::NextGraphPoint(functions,
                                                        0,
                                                        abacor::GraphPointKind::Intersection,
                                                        kVisibleFrom,
                                                        true,
                                                        kVisibleFrom,
                                                        kVisibleTo));
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::RegisterBenchmark("plot/redraw", Redraw)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("plot/redraw_recorded", RedrawRecorded)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("plot/engine", EngineOnly)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("plot/fparser_kept", PeerKeptParser)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("reading/points", Points)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("reading/trace_step", TraceStep)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("reading/next_intersection", NextIntersection)
        ->Unit(benchmark::kMillisecond);

    abacor::bench::SummaryReporter reporter;
    abacor::bench::RunRepeated(argc, argv, reporter);
    const double redraw = reporter.Median("plot/redraw");
    const double recorded = reporter.Median("plot/redraw_recorded");
    const double engine = reporter.Median("plot/engine");
    const double peer = reporter.Median("plot/fparser_kept");
    std::printf("\nplot: redraw %.2f ms, engine %.2f ms, fparser with a kept parser %.2f ms\n",
                redraw,
                engine,
                peer);
    std::printf(
        "ratios: painting / engine %.2f, engine plot / fparser kept %.2f, redraw with the "
        "recording / without %.3f\n",
        (redraw - engine) / engine,
        engine / peer,
        recorded / redraw);
    const double points = reporter.Median("reading/points");
    const double trace = reporter.Median("reading/trace_step");
    const double snap = reporter.Median("reading/next_intersection");
    std::printf(
        "readings of 32 functions: points over the visible range %.1f ms (budget 200 ms), trace "
        "step %.3f ms (budget one frame, 16 ms), snap to the next intersection %.1f ms\n",
        points,
        trace,
        snap);
    return 0;
}
