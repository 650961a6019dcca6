# The render library's GraphML reader and graph building (with the yEd, Gephi, point and colour
# readers they use), fed arbitrary bytes. Their sources are
# compiled into the target itself so that the fuzzer sees their coverage.
if(NOT TARGET orlenta-render-library)
  return()
endif()
find_package(pugixml CONFIG REQUIRED)
set(renderDir ${PROJECT_SOURCE_DIR}/render)
orlenta_add_fuzzer(NAME RenderGraphmlFuzzer
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/RenderGraphmlFuzzer.cpp ${renderDir}/GraphmlReader.cpp
          ${renderDir}/GraphmlInput.cpp ${renderDir}/GraphmlScanner.cpp
          ${renderDir}/GraphmlDescription.cpp ${renderDir}/GraphmlGraph.cpp ${renderDir}/ValueText.cpp ${renderDir}/CoordProperty.cpp
          ${renderDir}/TexturePaths.cpp
          ${renderDir}/layout/YedGraphics.cpp ${renderDir}/layout/GephiAttributes.cpp
          ${renderDir}/layout/PointListText.cpp ${renderDir}/layout/ColorText.cpp
          ${renderDir}/layout/NamedShapes.cpp
  LIBS pugixml::pugixml)
