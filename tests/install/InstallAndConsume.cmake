# cmake -P script: installs the build tree at BUILD_DIR into PREFIX, builds the
# consumer project against it, runs it and compares its output.
# Inputs: BUILD_DIR PREFIX LIBDIR CONSUMER_SOURCE CONSUMER_BUILD GENERATOR
#         CXX_COMPILER CXX_FLAGS
file(REMOVE_RECURSE "${PREFIX}" "${CONSUMER_BUILD}")

function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${what} failed (${status}):\n${out}\n${err}")
  endif()
  set(output "${out}" PARENT_SCOPE)
endfunction()

run("cmake --install" ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${PREFIX}")
foreach(header host/core/Graph.h types/Vector.h host/gl/Glyph.h iteration/Iterator.h)
  if(NOT EXISTS "${PREFIX}/include/orlenta/${header}")
    message(FATAL_ERROR "the installed copy has no include/orlenta/${header}")
  endif()
endforeach()
run("configuring the consumer" ${CMAKE_COMMAND} -S "${CONSUMER_SOURCE}" -B "${CONSUMER_BUILD}"
    -G "${GENERATOR}" "-DCMAKE_PREFIX_PATH=${PREFIX}" "-DCMAKE_CXX_COMPILER=${CXX_COMPILER}"
    "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}" -DCMAKE_BUILD_TYPE=Debug)
run("building the consumer" ${CMAKE_COMMAND} --build "${CONSUMER_BUILD}")
run("running the consumer" ${CMAKE_COMMAND} -E env --unset=ORLENTA_PLUGIN_PATH
    "${CONSUMER_BUILD}/consumer")

set(expected "graph: 2 nodes, 1 edge
point: (1.5,-2,0)
glyph: 2D - Polygon (Node shape, id 29)
plug-ins: ${PREFIX}/${LIBDIR}/orlenta/plugins
")
if(NOT output STREQUAL expected)
  message(FATAL_ERROR "the consumer wrote:\n${output}\nexpected:\n${expected}")
endif()
message(STATUS "installed copy in ${PREFIX} builds and runs a consumer")
