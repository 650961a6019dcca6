# orlenta-render's GraphML reader and scene, fed arbitrary bytes. Their sources are compiled into
# the target itself so that the fuzzer sees their coverage.
if(NOT TARGET orlenta-render-steps)
  return()
endif()
find_package(pugixml CONFIG REQUIRED)
set(renderDir ${PROJECT_SOURCE_DIR}/apps/orlenta-render)
orlenta_add_fuzzer(NAME RenderGraphmlFuzzer
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/RenderGraphmlFuzzer.cpp ${renderDir}/GraphmlReader.cpp
          ${renderDir}/Scene.cpp ${renderDir}/ValueText.cpp
  LIBS pugixml::pugixml)
