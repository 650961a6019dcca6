// bench/BenchRatios.h: helpers the benchmarks share to turn runs into ratios.
//
// MedianRateReporter prints as usual and keeps the median items-per-second
// rate of every benchmark by its full run name (a single run's rate when it
// was not repeated). secondsOf() times one call; median() is the middle value
// of a list of per-iteration ratios or times. initializeInterleaved() starts
// the library with the repetitions of all runs interleaved in random order,
// so that a change in the machine's load disturbs subject and baseline alike.
// Header-only; each benchmark program includes it once.
#ifndef ORLENTA_BENCH_BENCHRATIOS_H
#define ORLENTA_BENCH_BENCHRATIOS_H

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace orl_bench {

// Keeps the median rate of every benchmark, by name, for the ratios.
class MedianRateReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      const auto found = run.counters.find("items_per_second");
      if (found == run.counters.end()) continue;
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
        rates[run.run_name.str()] = found->second.value;
      else if (run.run_type == Run::RT_Iteration && run.repetitions <= 1)
        rates[run.run_name.str()] = found->second.value;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  // The kept rate, 0 when the benchmark did not run.
  double rate(const std::string& name) const {
    const auto found = rates.find(name);
    return found == rates.end() ? 0.0 : found->second;
  }

 private:
  std::map<std::string, double> rates;
};

// Seconds one call of work takes.
template <typename Work>
double secondsOf(Work work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The middle value (the upper one of an even count); values must not be empty.
inline double median(std::vector<double> values) {
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  return values[values.size() / 2];
}

// benchmark::Initialize with --benchmark_enable_random_interleaving=true put
// before the caller's own arguments (which may still override it). False when
// an argument was not recognised.
inline bool initializeInterleaved(int argc, char** argv) {
  static std::string interleave = "--benchmark_enable_random_interleaving=true";
  static std::vector<char*> args;
  args.assign(argv, argv + argc);
  args.insert(args.begin() + 1, interleave.data());
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  return !benchmark::ReportUnrecognizedArguments(count, args.data());
}

}  // namespace orl_bench

#endif  // ORLENTA_BENCH_BENCHRATIOS_H
