# SVG and PDF on the 10,000-node benchmark graph: orlenta-render's SVG and PDF beside its PNG,
# and the own SVG writer beside Cairo's SVG surface drawing the same scene. A plain program that
# times each side by side, alternating (not a Google Benchmark).
if(NOT TARGET orlenta-render-library OR NOT TARGET orlenta-render)
  return()
endif()
find_package(PkgConfig REQUIRED)
pkg_check_modules(CAIRO_SVG REQUIRED IMPORTED_TARGET cairo-svg)
orlenta_add_bench(NAME VectorPictureBench SOURCES VectorPictureBench.cpp
                  LIBS orlenta-render-library PkgConfig::CAIRO_SVG)
add_dependencies(VectorPictureBench orlenta-render PolygonGlyph)
target_compile_definitions(VectorPictureBench PRIVATE RENDER_TOOL="$<TARGET_FILE:orlenta-render>")
