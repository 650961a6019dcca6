# The render library fed arbitrary bytes as a GraphML file: read from disk, made into a graph,
# drawn offscreen. The library is instrumented like every library of the fuzz build, so the
# fuzzer sees its coverage. Each run opens an offscreen context (about 20 ms), so the smoke run
# is short.
if(NOT TARGET orlenta-render-library)
  return()
endif()
orlenta_add_fuzzer(NAME RenderGraphmlFuzzer
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/RenderGraphmlFuzzer.cpp
  LIBS orlenta-render-library
  SMOKE_RUNS 1000)
add_dependencies(RenderGraphmlFuzzer PolygonGlyph)
