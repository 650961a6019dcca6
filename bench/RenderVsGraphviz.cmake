# orlenta-render against Graphviz's neato -n2 on the same positioned polygon nodes (1,000 to 1,000,000) and
# edges at the same picture size. A plain program that times both commands side by side (not a
# Google Benchmark); it needs Debian's graphviz and says so when neato is missing.
if(NOT TARGET orlenta-render)
  return()
endif()
orlenta_add_bench(NAME RenderVsGraphvizBench SOURCES RenderVsGraphvizBench.cpp)
add_dependencies(RenderVsGraphvizBench orlenta-render PolygonGlyph)
target_compile_definitions(RenderVsGraphvizBench PRIVATE
  RENDER_TOOL="$<TARGET_FILE:orlenta-render>")
