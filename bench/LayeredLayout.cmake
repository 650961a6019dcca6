# LayeredLayoutBench: the layered layout beside Graphviz's dot on the same random DAGs: crossings
# between neighbouring ranks and time, as ratios. A plain program (not a Google Benchmark); it
# needs Debian's graphviz and says so when dot is missing.
if(NOT TARGET orlenta-render-library)
  return()
endif()
orlenta_add_bench(NAME LayeredLayoutBench SOURCES LayeredLayoutBench.cpp
                  LIBS orlenta-render-library)
