# RenderLayoutBench: edge cutting and label layout on the benchmark graph, beside the tool's own
# run on that graph. A plain program (not a Google Benchmark) that times a child process.
if(NOT TARGET orlenta-render OR NOT TARGET orlenta-render-library)
  return()
endif()
orlenta_add_bench(NAME RenderLayoutBench SOURCES RenderLayoutBench.cpp LIBS orlenta-render-library)
add_dependencies(RenderLayoutBench orlenta-render PolygonGlyph)
target_compile_definitions(RenderLayoutBench PRIVATE RENDER_TOOL="$<TARGET_FILE:orlenta-render>")
