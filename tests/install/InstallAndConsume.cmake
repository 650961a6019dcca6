# cmake -P script: builds the consumer project against the scratch install at PREFIX (made by
# the test InstallScratch), runs it and compares its output; then runs the README's program (its
# C++ block between the "README program" markers of README) and checks the pixels of the
# picture it writes.
# Inputs: PREFIX LIBDIR CONSUMER_SOURCE CONSUMER_BUILD GENERATOR CXX_COMPILER CXX_FLAGS README
file(REMOVE_RECURSE "${CONSUMER_BUILD}")

function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${what} failed (${status}):\n${out}\n${err}")
  endif()
  set(output "${out}" PARENT_SCOPE)
endfunction()

# The README's program, exactly as the README shows it.
file(READ "${README}" readme)
string(REGEX MATCH "<!-- README program: begin -->[^`]*```cpp\n(.*)```[^`]*<!-- README program: end -->"
       found "${readme}")
if(NOT found)
  message(FATAL_ERROR "${README} has no C++ block between the README program markers")
endif()
file(MAKE_DIRECTORY "${CONSUMER_BUILD}")
set(readmeProgram "${CONSUMER_BUILD}/readme_program.cpp")
file(WRITE "${readmeProgram}" "${CMAKE_MATCH_1}")

run("configuring the consumer" ${CMAKE_COMMAND} -S "${CONSUMER_SOURCE}" -B "${CONSUMER_BUILD}"
    "-DREADME_PROGRAM=${readmeProgram}"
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

set(pictureFolder "${CONSUMER_BUILD}/readme-run")
file(REMOVE_RECURSE "${pictureFolder}")
file(MAKE_DIRECTORY "${pictureFolder}")
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=ORLENTA_PLUGIN_PATH
                        "${CONSUMER_BUILD}/readme-program"
                WORKING_DIRECTORY "${pictureFolder}" RESULT_VARIABLE status
                OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the README's program failed (${status}):\n${out}\n${err}")
endif()
run("checking the README program's picture" "${CONSUMER_BUILD}/check-picture"
    "${pictureFolder}/two-polygons.png")
message(STATUS "installed copy in ${PREFIX} builds and runs a consumer and the README's program")
