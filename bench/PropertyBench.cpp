// bench/PropertyBench.cpp: the point-list property's typed operations beside
// the bare MutableContainer operations they are made of.
//
// A property adds to each container operation only its notifications (free
// without listeners) and, for the default change, one classifying pass over
// the graph. Each pair below runs the property operation and the container
// operation (or, for the default change, the same pass written out by hand
// on a bare container) on the same seeded data: 65536 nodes, written in one
// shuffled order, with four-point lists. After the run the ratios are
// printed, each the best time of the subject over the best time of its
// baseline. On a busy machine run with --benchmark_repetitions=12
// --benchmark_enable_random_interleaving=true so that both sides see the
// same load.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "host/core/CoordVectorProperty.h"
#include "host/core/Graph.h"
#include "storage/MutableContainer.h"
#include "storage/StoredType.h"
#include "types/Vector.h"

namespace {

using PointList = std::vector<orl::Coord>;

const unsigned int N = 65536;

struct Inputs {
  std::vector<unsigned int> shuffled;  // 0..N-1 in one seeded order
  std::vector<PointList> lists;        // the values written, cycled through
  Inputs() : shuffled(N) {
    std::iota(shuffled.begin(), shuffled.end(), 0u);
    std::mt19937 random(23);
    std::shuffle(shuffled.begin(), shuffled.end(), random);
    std::uniform_real_distribution<float> component(-100, 100);
    for (int k = 0; k < 16; ++k) {
      PointList list;
      for (int p = 0; p < 4; ++p)
        list.push_back(orl::Coord(component(random), component(random), component(random)));
      lists.push_back(list);
    }
  }
};

const Inputs& inputs() {
  static const Inputs shared;
  return shared;
}

// The property over a graph of N nodes, and the bare container.
struct PropertySubject {
  PropertySubject() : graph(orl::newGraph()) {
    for (unsigned int i = 0; i < N; ++i) graph->addNode();
    prop = graph->getLocalProperty<orl::CoordVectorProperty>("p");
  }
  void set(unsigned int i, const PointList& v) { prop->setNodeValue(orl::node(i), v); }
  const PointList& get(unsigned int i) const { return prop->getNodeValue(orl::node(i)); }
  void setAll(const PointList& v) { prop->setAllNodeValue(v); }
  void changeDefault(const PointList& v) { prop->setNodeDefaultValue(v); }
  std::unique_ptr<orl::Graph> graph;
  orl::CoordVectorProperty* prop;
};

struct ContainerBaseline {
  ContainerBaseline() : graph(orl::newGraph()) {
    for (unsigned int i = 0; i < N; ++i) graph->addNode();
  }
  void set(unsigned int i, const PointList& v) { values.set(i, v, false); }
  const PointList& get(unsigned int i) const { return values.get(i); }
  void setAll(const PointList& v) {
    defaultValue = v;
    values.setAll(defaultValue);
  }
  // The default change's one pass and writes, with nothing around them.
  void changeDefault(const PointList& v) {
    typedef orl::StoredType<PointList> Traits;
    if (Traits::equal(v, defaultValue)) return;
    const PointList oldDefault(defaultValue);
    std::vector<unsigned int> keepOld, release;
    for (const orl::node n : graph->nodeList()) {
      const PointList& current = values.get(n.id);
      if (Traits::equal(current, oldDefault))
        keepOld.push_back(n.id);
      else if (Traits::equal(current, v))
        release.push_back(n.id);
    }
    defaultValue = v;
    values.replaceDefault(defaultValue);
    for (unsigned int id : keepOld) values.set(id, oldDefault, false);
    for (unsigned int id : release) values.set(id, defaultValue, true);
  }
  std::unique_ptr<orl::Graph> graph;
  orl::MutableContainer<PointList> values;
  PointList defaultValue;
};

template <class Subject>
void setValues(benchmark::State& state) {
  const Inputs& in = inputs();
  Subject subject;
  size_t k = 0;
  for (auto _ : state) {
    for (unsigned int id : in.shuffled) subject.set(id, in.lists[k++ & 15]);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * N);
}

template <class Subject>
void getValues(benchmark::State& state) {
  const Inputs& in = inputs();
  Subject subject;
  for (unsigned int id = 0; id < N; id += 2) subject.set(id, in.lists[id & 15]);
  for (auto _ : state)
    for (unsigned int id : in.shuffled) benchmark::DoNotOptimize(subject.get(id).size());
  state.SetItemsProcessed(state.iterations() * N);
}

// Half the nodes store a list: setAll releases N / 2 copies each time.
template <class Subject>
void setAllValues(benchmark::State& state) {
  const Inputs& in = inputs();
  Subject subject;
  for (auto _ : state) {
    state.PauseTiming();
    for (unsigned int id = 0; id < N; id += 2) subject.set(id, in.lists[id & 15]);
    state.ResumeTiming();
    subject.setAll(in.lists[0]);
  }
  state.SetItemsProcessed(state.iterations() * N / 2);
}

// Every other node stores the new default; the others read the old one.
template <class Subject>
void changeDefaults(benchmark::State& state) {
  const Inputs& in = inputs();
  Subject subject;
  for (auto _ : state) {
    state.PauseTiming();
    subject.setAll(in.lists[1]);
    for (unsigned int id = 0; id < N; id += 2) subject.set(id, in.lists[2]);
    state.ResumeTiming();
    subject.changeDefault(in.lists[2]);
  }
  state.SetItemsProcessed(state.iterations() * N);
}

struct Pair {
  std::string subject;
  std::string baseline;
};

std::vector<Pair> pairs;

template <class F, class G>
void addPair(const std::string& operation, F subject, G baseline) {
  const std::string s = operation + "/Property", b = operation + "/BareContainer";
  benchmark::RegisterBenchmark(s.c_str(), subject)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark(b.c_str(), baseline)->Unit(benchmark::kMicrosecond);
  pairs.push_back({s, b});
}

// Keeps the best time per iteration of every benchmark while printing as usual.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred || run.run_type != Run::RT_Iteration || run.iterations == 0) continue;
      const double perIteration = run.real_accumulated_time / run.iterations;
      auto found = best.find(run.benchmark_name());
      if (found == best.end() || perIteration < found->second)
        best[run.benchmark_name()] = perIteration;
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void printRatios() const {
    std::printf("\nratios (subject time / baseline time, best of the repetitions):\n");
    for (const Pair& p : pairs) {
      const auto s = best.find(p.subject), b = best.find(p.baseline);
      if (s == best.end() || b == best.end()) continue;
      std::printf("  %-36s / %-40s %6.3f\n", p.subject.c_str(), p.baseline.c_str(),
                  s->second / b->second);
    }
  }

 private:
  std::map<std::string, double> best;
};

}  // namespace

int main(int argc, char** argv) {
  addPair("SetNodeValue", setValues<PropertySubject>, setValues<ContainerBaseline>);
  addPair("GetNodeValue", getValues<PropertySubject>, getValues<ContainerBaseline>);
  addPair("SetAllNodeValue", setAllValues<PropertySubject>, setAllValues<ContainerBaseline>);
  addPair("SetNodeDefaultValue", changeDefaults<PropertySubject>,
          changeDefaults<ContainerBaseline>);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatios();
  benchmark::Shutdown();
  return 0;
}
