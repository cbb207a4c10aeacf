#pragma once
// What the benchmark programs share: five repetitions reported as aggregates, and the medians (and
// any counters) kept for the summary each program prints at its end.

#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace abacor::bench {

// The median of every benchmark by its name ("plot/ours", "growth/flat_sum/1000"), and the
// median of each counter by benchmark and counter name.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& reports) override {
        ConsoleReporter::ReportRuns(reports);
        for (const Run& run : reports) {
            if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median") continue;
            std::string name = run.run_name.function_name;
            if (!run.run_name.args.empty()) name.append("/").append(run.run_name.args);
            m_medians[name] = run.GetAdjustedRealTime();
            for (const auto& [counter, value] : run.counters)
                m_counters[std::string(name).append(":").append(counter)] = value.value;
        }
    }

    // In the benchmark's own unit; NaN for a benchmark that did not run (filtered out).
    double Median(const std::string& name) const { return Find(m_medians, name); }
    double Counter(const std::string& name, const std::string& counter) const {
        return Find(m_counters, name + ":" + counter);
    }

private:
    static double Find(const std::map<std::string, double>& values, const std::string& name) {
        const auto found = values.find(name);
        return found == values.end() ? NAN : found->second;
    }

    std::map<std::string, double> m_medians;
    std::map<std::string, double> m_counters;
};

// Runs the registered benchmarks five times each, the command line's own flags first. The
// repetitions of all of them run in a random order, so that a machine whose speed drifts while
// the benchmarks run slows ours and fparser's alike, rather than the one that ran at the time.
inline void RunRepeated(int argc, char** argv, SummaryReporter& reporter) {
    std::vector<char*> arguments(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=5";
    std::string aggregates = "--benchmark_report_aggregates_only=true";
    std::string interleaving = "--benchmark_enable_random_interleaving=true";
    arguments.push_back(repetitions.data());
    arguments.push_back(aggregates.data());
    arguments.push_back(interleaving.data());
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    benchmark::RunSpecifiedBenchmarks(&reporter);
}

}  // namespace abacor::bench
