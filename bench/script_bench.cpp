// Script speed: loading and running a script project as the full release's window does, with one
// session, canvas and list kept for the whole program. A small example project, then generated
// scripts of growing length, whose running time should grow in step with their lines. The engine
// is timed from inside the session, so the share of a run spent in the script core itself (line
// splitting, fields, log, list) shows apart from the calculations. Ends with one summary line.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <memory>
#include <random>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "abacor/script/display_list.h"
#include "abacor/script/evaluator.h"
#include "abacor/script/script_session.h"
#include "bench_summary.h"
#include "null_canvas.h"

namespace {

constexpr std::string_view kCircles =
    "[Projects]\n"
    "Circles=CIRCLES\n"
    "[CIRCLES]\n"
    "ALIAS radius, area           /* radius is var(0), area is var(1)\n"
    "DEBUG\n"
    "SET 'radius'!=5\n"
    "SET 'area'!=3.14159*'radius'^2\n"
    "DISPLAY 0,'radius',Radius,!$ cm\n"
    "DISPLAY 1,'area',Area,!$ cm2\n"
    "DISPLAY 2,-\n"
    "CIRCLE 0,0,'radius',4\n"
    "LINE -50,0,50,0,8\n"
    "DRAW 21,-20,-20,20,20,1\n"
    "POINT 0,0,12\n";

// Lines of the generated section, the ALIAS line included; 32,767 is the most a script stores.
constexpr long kSizes[] = {1000, 4000, 16000, 32767};
constexpr long kSmallest = kSizes[0];
constexpr long kLargest = kSizes[std::size(kSizes) - 1];

// The engine as the session calls it, with a clock around each call.
class EngineClock final : public abacor::Evaluator {
public:
    std::chrono::steady_clock::duration spent{};

    std::string Term(std::string_view term, std::span<const std::string> variables) override {
        return Timed([&] { return abacor::EngineEvaluator().Term(term, variables); });
    }
    std::string Calculate(std::string_view text, bool answerVersionOnly, bool basicOnly) override {
        return Timed([&] {
            return abacor::EngineEvaluator().Calculate(text, answerVersionOnly, basicOnly);
        });
    }

private:
    template <typename Call>
    std::string Timed(Call call) {
        const auto start = std::chrono::steady_clock::now();
        std::string result = call();
        spent += std::chrono::steady_clock::now() - start;
        return result;
    }
};

// One session with its canvas and list, held across the iterations as the window holds them.
struct Program {
    abacor::bench::NullCanvas canvas;
    abacor::ItemDisplayList list;
    EngineClock clock;
    abacor::ScriptSession session{canvas, list, clock};
};

// A project file in the temporary folder for as long as the benchmarks run.
class TemporaryProject {
public:
    TemporaryProject(const std::string& stem, std::string_view text) {
        std::random_device random;
        m_path = std::filesystem::temp_directory_path() /
                 (stem + "-" + std::to_string(random()) + std::to_string(random()) + ".abk");
        std::ofstream file(m_path, std::ios::binary | std::ios::trunc);
        file << text;
        if (!file.flush()) throw std::runtime_error("cannot write " + m_path.string());
    }
    ~TemporaryProject() {
        std::error_code ignored;
        std::filesystem::remove(m_path, ignored);
    }
    TemporaryProject(const TemporaryProject&) = delete;
    TemporaryProject& operator=(const TemporaryProject&) = delete;

    std::string Path() const { return m_path.string(); }

private:
    std::filesystem::path m_path;
};

// The parts one after the other.
std::string Joined(std::initializer_list<std::string_view> parts) {
    std::string text;
    for (const std::string_view part : parts) text += part;
    return text;
}

// A section of `lines` lines: eight aliases, then SET, DISPLAY and drawing lines in turn. Each
// SET reads variables set before it, so the terms have values to work with; the aliases name the
// first eight variables, so the loader has references to replace.
std::string GeneratedProject(long lines) {
    constexpr long kVariables = 64;
    std::string text = "[Projects]\nGenerated=GENERATED\n[GENERATED]\n";
    text += "ALIAS a0, a1, a2, a3, a4, a5, a6, a7\n";
    for (long index = 1; index < lines; ++index) {
        const long k = index % kVariables;
        const std::string var = Joined({"var(", std::to_string(k), ")"});
        const std::string earlier =
            k < 8 ? Joined({"'a", std::to_string((k + 7) % 8), "'"})
                  : Joined({"var(", std::to_string((k + kVariables - 1) % kVariables), ")"});
        const std::string j = std::to_string(index % 32);
        switch (index % 6) {
        case 0: text += Joined({"SET ", var, "!=", std::to_string(index % 97), "+1.5"}); break;
        case 1: text += Joined({"SET ", var, "!=", earlier, "*2-", std::to_string(k), "/4"}); break;
        case 2: text += Joined({"DISPLAY ,var(", j, "),Label ", j, ",!$ units"}); break;
        case 3: text += Joined({"LINE -", j, ",", earlier, "/10,", j, ",50-", j, ",", j}); break;
        case 4:
            text += Joined({"CIRCLE ", j, ",-", j, ",10+", j, "/2,", std::to_string(k % 16)});
            break;
        default: text += Joined({"PIXEL ", earlier, "/20,", j, "*3,12"}); break;
        }
        text += '\n';
    }
    return text;
}

const std::string kCirclesSection = "CIRCLES";
const std::string kGeneratedSection = "GENERATED";

// Loads the section, or marks the benchmark failed when it is missing.
bool Load(benchmark::State& state, Program& program, const std::string& path,
          const std::string& section) {
    if (program.session.LoadScript(path, section)) return true;
    state.SkipWithError(("section " + section + " missing from " + path).c_str());
    return false;
}

// Seconds of the run spent outside the engine, as a percentage of the run.
double OutsideShare(std::chrono::steady_clock::duration run,
                    std::chrono::steady_clock::duration engine) {
    if (run.count() <= 0) return NAN;
    return 100.0 * (1.0 - std::chrono::duration<double>(engine).count() /
                              std::chrono::duration<double>(run).count());
}

void LoadAndRun(benchmark::State& state, const std::string& path, const std::string& section) {
    Program program;
    for (auto _ : state) {
        if (!Load(state, program, path, section)) break;
        program.session.RunScript();
    }
    state.counters["items"] = static_cast<double>(program.list.Items().size());
}

void LoadOnly(benchmark::State& state, const std::string& path, const std::string& section) {
    Program program;
    for (auto _ : state)
        if (!Load(state, program, path, section)) break;
    state.counters["lines"] = static_cast<double>(program.session.Snapshot().lines.size());
}

void RunOnly(benchmark::State& state, const std::string& path, const std::string& section) {
    Program program;
    if (!Load(state, program, path, section)) return;
    std::chrono::steady_clock::duration run{};
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        program.session.RunScript();
        run += std::chrono::steady_clock::now() - start;
    }
    state.counters["outside_engine_%"] = OutsideShare(run, program.clock.spent);
    state.counters["items"] = static_cast<double>(program.list.Items().size());
    state.counters["log"] = static_cast<double>(program.session.Log().Count());
}

std::string Named(std::string_view kind, long lines) {
    return "generated/" + std::string(kind) + "/" + std::to_string(lines) + "_lines";
}

int Main(int argc, char** argv) {
    const TemporaryProject circles("abacor-bench-circles", kCircles);
    std::vector<std::pair<long, std::unique_ptr<TemporaryProject>>> generated;
    for (const long lines : kSizes)
        generated.emplace_back(
            lines,
            std::make_unique<TemporaryProject>("abacor-bench-generated-" + std::to_string(lines),
                                               GeneratedProject(lines)));

    benchmark::RegisterBenchmark("circles/load_run", LoadAndRun, circles.Path(), kCirclesSection);
    benchmark::RegisterBenchmark("circles/run", RunOnly, circles.Path(), kCirclesSection);
    for (const auto& [lines, project] : generated) {
        benchmark::RegisterBenchmark(
            Named("run", lines).c_str(), RunOnly, project->Path(), kGeneratedSection)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(
            Named("load", lines).c_str(), LoadOnly, project->Path(), kGeneratedSection)
            ->Unit(benchmark::kMillisecond);
    }

    abacor::bench::SummaryReporter reporter;
    abacor::bench::RunRepeated(argc, argv, reporter);
    const auto median = [&](const std::string& name) { return reporter.Median(name); };
    std::printf("\nscript: time ratio from each size to the next (lines ratio, run, load):\n");
    for (std::size_t index = 1; index < std::size(kSizes); ++index) {
        const long from = kSizes[index - 1];
        const long to = kSizes[index];
        std::printf("  %5ld -> %5ld  %5.2f x  run %5.2f x  load %5.2f x\n",
                    from,
                    to,
                    static_cast<double>(to) / static_cast<double>(from),
                    median(Named("run", to)) / median(Named("run", from)),
                    median(Named("load", to)) / median(Named("load", from)));
    }
    // Median times are in each benchmark's unit: milliseconds for the generated scripts.
    const double largestRun = median(Named("run", kLargest));
    const double growth = largestRun / median(Named("run", kSmallest));
    std::printf(
        "script: run of %ld lines %.1f ms, growth %ld->%ld lines = %.1f x for %.1fx the lines, "
        "share outside the engine %.0f %%\n",
        kLargest,
        largestRun,
        kSmallest,
        kLargest,
        growth,
        static_cast<double>(kLargest) / static_cast<double>(kSmallest),
        reporter.Counter(Named("run", kLargest), "outside_engine_%"));
    benchmark::Shutdown();
    return 0;
}

}  // namespace

// The temporary project files are removed on the way out, also when a benchmark fails to set up.
int main(int argc, char** argv) {
    try {
        return Main(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "script_bench: %s\n", error.what());
    }
    return 1;
}
