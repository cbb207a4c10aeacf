// Graph mode's redraw: 32 functions sampled at 301 points through the engine and painted into
// the canvas's pixels, the same with the drawing calls recorded beside the pixels as the window
// does for its SVG pictures, beside the same plot drawn nowhere (the engine's share) and fparser
// evaluating the same 9,632 sample texts with one parser object kept across calls, as a plotting
// program holds it. Ends with the two ratios.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fparser.hh>
#include <string>
#include <vector>

#include "abacor/engine.h"
#include "abacor/script/canvas_recording.h"
#include "abacor/script/function_plot.h"
#include "abacor/script/raster_canvas.h"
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
class RecordedRaster final : public abacor::Canvas {
public:
    bool Clear() override { return m_recording.Clear() && m_raster.Clear(); }
    void SetPixel(double x, double y, abacor::Rgb colour) override {
        m_raster.SetPixel(x, y, colour);
        m_recording.SetPixel(x, y, colour);
    }
    void Line(double x1, double y1, double x2, double y2, abacor::Rgb colour) override {
        m_raster.Line(x1, y1, x2, y2, colour);
        m_recording.Line(x1, y1, x2, y2, colour);
    }
    void Rectangle(double x1, double y1, double x2, double y2, abacor::Rgb colour) override {
        m_raster.Rectangle(x1, y1, x2, y2, colour);
        m_recording.Rectangle(x1, y1, x2, y2, colour);
    }
    void FilledRectangle(double x1, double y1, double x2, double y2, abacor::Rgb colour) override {
        m_raster.FilledRectangle(x1, y1, x2, y2, colour);
        m_recording.FilledRectangle(x1, y1, x2, y2, colour);
    }
    void Circle(double x, double y, double radius, abacor::Rgb colour) override {
        m_raster.Circle(x, y, radius, colour);
        m_recording.Circle(x, y, radius, colour);
    }
    void Ellipse(double x, double y, double radius, double start, double end, double aspect,
                 abacor::Rgb colour) override {
        m_raster.Ellipse(x, y, radius, start, end, aspect, colour);
        m_recording.Ellipse(x, y, radius, start, end, aspect, colour);
    }
    const std::uint32_t* Pixels() const { return m_raster.Pixels(); }

private:
    abacor::RasterCanvas m_raster;
    abacor::CanvasRecording m_recording;
};

void RedrawRecorded(benchmark::State& state) {
    const abacor::GraphFunctionSlots functions = Functions();
    RecordedRaster canvas;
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

}  // namespace

int main(int argc, char** argv) {
    benchmark::RegisterBenchmark("plot/redraw", Redraw)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("plot/redraw_recorded", RedrawRecorded)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("plot/engine", EngineOnly)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("plot/fparser_kept", PeerKeptParser)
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
    return 0;
}
