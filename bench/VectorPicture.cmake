# The vector writers on the 10,000-node benchmark graph: the own SVG writer beside Cairo's SVG
# surface drawing the same scene (time and size), and the PDF writer. A plain program that
# times each side by side, alternating (not a Google Benchmark).
if(NOT TARGET orlenta-vector)
  return()
endif()
find_package(PkgConfig REQUIRED)
pkg_check_modules(CAIRO_SVG REQUIRED IMPORTED_TARGET cairo-svg)
orlenta_add_bench(NAME VectorPictureBench SOURCES VectorPictureBench.cpp
                  LIBS orlenta-vector PkgConfig::CAIRO_SVG)
