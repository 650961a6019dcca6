# StressLayoutBench: the stress layout beside Graphviz's neato (and sfdp on the largest graph) on
# the same generated graphs: normalised stress, overlapping cells and time, as ratios. A plain
# program (not a Google Benchmark); it needs Debian's graphviz and says so when neato is missing.
if(NOT TARGET orlenta-render-library)
  return()
endif()
orlenta_add_bench(NAME StressLayoutBench SOURCES StressLayoutBench.cpp
                  LIBS orlenta-render-library)
