# Label text (outside bytes from a graph file) through the SVG and PDF writers.
if(NOT TARGET orlenta-render-library)
  return()
endif()
find_package(pugixml CONFIG REQUIRED)
orlenta_add_fuzzer(NAME VectorLabelFuzzer SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/VectorLabelFuzzer.cpp
                   LIBS orlenta-render-library PkgConfig::CAIRO pugixml::pugixml)
