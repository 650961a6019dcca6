// bench/StreamReadBench.cpp: the point-list property's raw stream readers
// against two baselines, on the same seeded lists.
//
// - property: readNodeValue / readNodeDefaultValue (bounded pieces read in
//   place, installed only when whole);
// - naive: the straightforward reader: a zero-filled list of the announced
//   count, the points read into it, then handed to the container;
// - plain: the least that could work: the points read into a list, kept by
//   nobody (no container at all).
// Each reads one list of N points from memory per iteration. After the runs
// the program prints, per N, the property's rate over each baseline's, from
// the median of REPETITIONS runs.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <istream>
#include <map>
#include <random>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "bench/BenchRatios.h"
#include "host/core/CoordVectorProperty.h"
#include "storage/MutableContainer.h"

namespace {

using PointList = std::vector<orl::Coord>;
constexpr int REPETITIONS = 5;
const int SIZES[] = {16, 1024, 65536};

// The raw form of one list of n seeded points.
std::string rawList(int n) {
  std::mt19937 random(23);
  std::uniform_real_distribution<float> component(-1000.f, 1000.f);
  PointList list(static_cast<size_t>(n));
  for (orl::Coord& c : list)
    c = orl::Coord(component(random), component(random), component(random));
  orl::CoordVectorProperty p(nullptr, "viewCoords");
  p.setNodeValue(orl::node(0), list);
  std::ostringstream out;
  p.writeNodeValue(out, orl::node(0));
  return out.str();
}

// Reads the same bytes again on every rewind.
class RewindableBuffer : public std::streambuf {
 public:
  explicit RewindableBuffer(std::string& bytes) : bytes(bytes) { rewind(); }
  void rewind() { setg(&bytes[0], &bytes[0], &bytes[0] + bytes.size()); }

 private:
  std::string& bytes;
};

struct PropertyValue {
  orl::CoordVectorProperty p{nullptr, "viewCoords"};
  bool read(std::istream& in) { return p.readNodeValue(in, orl::node(3)); }
};
struct PropertyDefault {
  orl::CoordVectorProperty p{nullptr, "viewCoords"};
  bool read(std::istream& in) { return p.readNodeDefaultValue(in); }
};
struct NaiveValue {
  orl::MutableContainer<PointList> values;
  bool read(std::istream& in) {
    std::uint32_t count = 0;
    if (!in.read(reinterpret_cast<char*>(&count), sizeof(count))) return false;
    PointList list(count);
    if (!in.read(reinterpret_cast<char*>(list.data()), count * sizeof(orl::Coord))) return false;
    values.set(3, list, false);
    return true;
  }
};
struct NaiveDefault {
  PointList defaultValue;
  orl::MutableContainer<PointList> values;
  bool read(std::istream& in) {
    std::uint32_t count = 0;
    if (!in.read(reinterpret_cast<char*>(&count), sizeof(count))) return false;
    defaultValue.resize(count);
    if (!in.read(reinterpret_cast<char*>(defaultValue.data()), count * sizeof(orl::Coord)))
      return false;
    values.setAll(defaultValue);
    return true;
  }
};
struct PlainRead {
  PointList kept;
  bool read(std::istream& in) {
    std::uint32_t count = 0;
    if (!in.read(reinterpret_cast<char*>(&count), sizeof(count))) return false;
    PointList list(count);
    if (!in.read(reinterpret_cast<char*>(list.data()), count * sizeof(orl::Coord))) return false;
    kept.swap(list);
    return true;
  }
};

template <typename Reader>
void BM_Read(benchmark::State& state) {
  std::string bytes = rawList(static_cast<int>(state.range(0)));
  RewindableBuffer buffer(bytes);
  std::istream in(&buffer);
  Reader reader;
  for (auto _ : state) {
    buffer.rewind();
    if (!reader.read(in)) state.SkipWithError("the list did not read");
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

using RatioReporter = orl_bench::MedianRateReporter;

void printRatio(const RatioReporter& reporter, const std::string& subject,
                const std::string& baseline, int n) {
  const std::string suffix = "/" + std::to_string(n) + "/repeats:" + std::to_string(REPETITIONS);
  const double a = reporter.rate(subject + suffix);
  const double b = reporter.rate(baseline + suffix);
  if (a <= 0 || b <= 0) return;
  std::printf("  %d points: %s / %s rate = %.2f\n", n, subject.c_str(), baseline.c_str(), a / b);
}

}  // namespace

int main(int argc, char** argv) {
  const struct {
    const char* name;
    void (*run)(benchmark::State&);
  } families[] = {
      {"ReadValue/property", BM_Read<PropertyValue>},
      {"ReadValue/naive", BM_Read<NaiveValue>},
      {"ReadValue/plain", BM_Read<PlainRead>},
      {"ReadDefault/property", BM_Read<PropertyDefault>},
      {"ReadDefault/naive", BM_Read<NaiveDefault>},
  };
  for (const auto& family : families)
    for (int n : SIZES)
      benchmark::RegisterBenchmark(family.name, family.run)
          ->Arg(n)
          ->Repetitions(REPETITIONS)
          ->DisplayAggregatesOnly(true);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\n");
  for (int n : SIZES) {
    printRatio(reporter, "ReadValue/property", "ReadValue/naive", n);
    printRatio(reporter, "ReadValue/property", "ReadValue/plain", n);
    printRatio(reporter, "ReadDefault/property", "ReadDefault/naive", n);
  }
  benchmark::Shutdown();
  return 0;
}
