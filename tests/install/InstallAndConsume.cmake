# cmake -P script: checks the scratch install at PREFIX (made by the test InstallScratch) as a
# user meets it. The shared libraries: each SONAME carries the ABI version (SOVERSION), the file
# the whole VERSION, with the SONAME and development links beside it. The manual page renders
# with man. Then the consumer project, built with find_package against the install, runs and
# its output is compared; the README's program (its C++ block between the "README program"
# markers of README) is built that way and, a second time, with nothing but the flags of
# pkg-config --cflags --libs orlenta-render; both copies run and the pixels of their pictures
# are checked.
# Inputs: PREFIX LIBDIR VERSION SOVERSION CONSUMER_SOURCE CONSUMER_BUILD GENERATOR CXX_COMPILER
#         CXX_FLAGS README
file(REMOVE_RECURSE "${CONSUMER_BUILD}")

function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${what} failed (${status}):\n${out}\n${err}")
  endif()
  set(output "${out}" PARENT_SCOPE)
endfunction()

set(libDir "${PREFIX}/${LIBDIR}")
function(check_link name expected)
  if(NOT IS_SYMLINK "${libDir}/${name}")
    message(FATAL_ERROR "${libDir}/${name} is not a symbolic link; expected one to ${expected}")
  endif()
  file(READ_SYMLINK "${libDir}/${name}" target)
  if(NOT target STREQUAL expected)
    message(FATAL_ERROR "${libDir}/${name} leads to '${target}'; expected ${expected}")
  endif()
endfunction()
find_program(READELF readelf REQUIRED)
foreach(lib orlenta-core orlenta-gl orlenta-render)
  set(soname "lib${lib}.so.${SOVERSION}")
  set(file "lib${lib}.so.${VERSION}")
  check_link("lib${lib}.so" "${soname}")
  check_link("${soname}" "${file}")
  if(IS_SYMLINK "${libDir}/${file}" OR NOT EXISTS "${libDir}/${file}")
    message(FATAL_ERROR "${libDir}/${file} is not a file; expected the library ${lib} itself")
  endif()
  run("readelf -d ${libDir}/${file}" ${READELF} -d "${libDir}/${file}")
  string(REGEX MATCH "\\(SONAME\\)[^\n]*\\[([^]\n]*)\\]" found "${output}")
  if(NOT CMAKE_MATCH_1 STREQUAL soname)
    message(FATAL_ERROR "${libDir}/${file} has the SONAME '${CMAKE_MATCH_1}'; expected ${soname}")
  endif()
endforeach()

# The manual page, formatted as man shows it (plain ASCII, wide enough not to break an option).
set(manPage "${PREFIX}/share/man/man1/orlenta-render.1")
if(NOT EXISTS "${manPage}")
  message(FATAL_ERROR "the installed copy has no share/man/man1/orlenta-render.1")
endif()
run("man -l ${manPage}" ${CMAKE_COMMAND} -E env LC_ALL=C MANWIDTH=160 man -l -P cat "${manPage}")
foreach(text "ORLENTA-RENDER(1)" "orlenta-render - draw a graph file" "orlenta-render [OPTIONS] [GRAPH]"
             "-o,--output" "--version")
  string(FIND "${output}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "man -l ${manPage} shows no '${text}'; it shows:\n${output}")
  endif()
endforeach()

# Runs PROGRAM (with the environment settings ENV...) in a fresh folder and checks the picture it
# writes; the plug-ins are the installed ones, found from where the libraries are.
function(check_readme_program program)
  set(folder "${program}-run")
  file(REMOVE_RECURSE "${folder}")
  file(MAKE_DIRECTORY "${folder}")
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=ORLENTA_PLUGIN_PATH ${ARGN} "${program}"
                  WORKING_DIRECTORY "${folder}" RESULT_VARIABLE status
                  OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the README's program ${program} failed (${status}):\n${out}\n${err}")
  endif()
  run("checking the picture of ${program}" "${CONSUMER_BUILD}/check-picture"
      "${folder}/two-polygons.png")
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

check_readme_program("${CONSUMER_BUILD}/readme-program")

# The README's program again, compiled and linked with only what pkg-config gives (and the
# sanitizer flags the libraries were built with); it runs with the install on the library path.
find_program(PKG_CONFIG pkg-config REQUIRED)
run("pkg-config --cflags --libs orlenta-render" ${CMAKE_COMMAND} -E env
    "PKG_CONFIG_PATH=${libDir}/pkgconfig" ${PKG_CONFIG} --cflags --libs orlenta-render)
string(STRIP "${output}" pcFlags)
separate_arguments(pcFlagList UNIX_COMMAND "${pcFlags}")
# The file names the prefix from its own folder ("prefix/lib/pkgconfig/../.."): each -I and -L
# folder is compared once resolved.
set(pcResolved "")
foreach(flag ${pcFlagList})
  if(flag MATCHES "^-([IL])(.+)$")
    get_filename_component(folder "${CMAKE_MATCH_2}" REALPATH)
    list(APPEND pcResolved "-${CMAKE_MATCH_1}${folder}")
  else()
    list(APPEND pcResolved "${flag}")
  endif()
endforeach()
get_filename_component(prefixReal "${PREFIX}" REALPATH)
get_filename_component(libDirReal "${libDir}" REALPATH)
foreach(flag "-I${prefixReal}/include/orlenta" "-L${libDirReal}" "-lorlenta-render" "-lorlenta-gl"
             "-lorlenta-core")
  list(FIND pcResolved "${flag}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "pkg-config --cflags --libs orlenta-render gives '${pcFlags}'; "
                        "expected ${flag} among them")
  endif()
endforeach()
separate_arguments(sanitizerFlags UNIX_COMMAND "${CXX_FLAGS}")
set(pcProgram "${CONSUMER_BUILD}/readme-program-pkg-config")
run("compiling the README's program with the pkg-config flags" ${CXX_COMPILER} -std=c++17
    ${sanitizerFlags} "${readmeProgram}" -o "${pcProgram}" ${pcFlagList})
check_readme_program("${pcProgram}" "LD_LIBRARY_PATH=${libDir}")
message(STATUS "installed copy in ${PREFIX}: versioned libraries, a manual page, and a consumer "
               "and the README's program built and run through CMake and pkg-config")
