// bench/SelectedGraphs.h: which of a benchmark's graphs run, as ORLENTA_BENCH_GRAPHS says.
//
// ORLENTA_BENCH_GRAPHS is a comma-separated list of graph titles ("1k,10k"); when it is set, only
// those run, else the graphs that run by default. Header-only.
#ifndef ORLENTA_BENCH_SELECTEDGRAPHS_H
#define ORLENTA_BENCH_SELECTEDGRAPHS_H

#include <cstdlib>
#include <sstream>
#include <string>

namespace orl_bench {

inline bool graphSelected(const std::string& title, bool byDefault = true) {
  const char* list = std::getenv("ORLENTA_BENCH_GRAPHS");
  if (list == nullptr || *list == '\0') return byDefault;
  std::istringstream names(list);
  for (std::string name; std::getline(names, name, ',');)
    if (name == title) return true;
  return false;
}

}  // namespace orl_bench

#endif  // ORLENTA_BENCH_SELECTEDGRAPHS_H
