# PngEncodingBench: the host's PNG encoder beside libpng and libspng at level 1 on the picture of
# the 10,000-node benchmark graph. Built only where libspng's headers are (libspng-dev).
if(NOT TARGET orlenta-render-library)
  return()
endif()
find_package(PkgConfig)
if(PkgConfig_FOUND)
  pkg_check_modules(SPNG IMPORTED_TARGET spng)
endif()
find_package(PNG)
if(NOT SPNG_FOUND OR NOT PNG_FOUND)
  message(STATUS "PngEncodingBench needs libspng-dev and libpng-dev; skipped")
  return()
endif()
orlenta_add_bench(NAME PngEncodingBench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/PngEncodingBench.cpp
  LIBS orlenta-render-library PNG::PNG PkgConfig::SPNG)
add_dependencies(PngEncodingBench PolygonGlyph)
