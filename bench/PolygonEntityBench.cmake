# PolygonEntityBench: the polygon entity drawing 10,000 small outlined polygons into one
# offscreen context, against the same polygons drawn as the entity used to draw them (attribute
# stack around each polygon, a new tessellator for each fill).
if(NOT TARGET orlenta-gl)
  return()
endif()
orlenta_add_bench(NAME PolygonEntityBench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/PolygonEntityBench.cpp
  LIBS orlenta-gl)
