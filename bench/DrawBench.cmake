# DrawBench: nodes drawn through the polygon glyph against the same polygons handed straight to
# the polygon entity, in one offscreen context. The plug-in's sources are built into the program.
if(NOT TARGET orlenta-gl OR NOT TARGET PolygonGlyph)
  return()
endif()
get_target_property(drawBenchPluginSources PolygonGlyph SOURCES)
orlenta_add_bench(NAME DrawBench
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/DrawBench.cpp ${drawBenchPluginSources}
  LIBS orlenta-gl)
