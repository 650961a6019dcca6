# cmake -P script: the headers of the scratch install at PREFIX are exactly the public ones that
# cmake/OrlentaPublicHeaders.cmake declares, and each installed header compiles on its own
# (included twice, so its include guard is checked too) in an outside project that finds the
# package there. A public header that includes an internal one fails to compile: the internal
# one is not installed and the source tree is not on the include path.
# Inputs: SOURCE_DIR PREFIX HEADERS_SOURCE HEADERS_BUILD GENERATOR CXX_COMPILER
#         WERROR (the build's ORLENTA_WERROR: a header's warning fails the test too)
include("${SOURCE_DIR}/cmake/OrlentaPublicHeaders.cmake")
set(includeDir "${PREFIX}/include/orlenta")

file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE "${includeDir}" "${includeDir}/*")
set(missing ${ORLENTA_PUBLIC_HEADERS})
list(REMOVE_ITEM missing ${installed})
set(extra ${installed})
list(REMOVE_ITEM extra ${ORLENTA_PUBLIC_HEADERS})
if(missing OR extra)
  set(report "")
  if(missing)
    list(JOIN missing "\n  " lines)
    string(APPEND report "\nmissing:\n  ${lines}")
  endif()
  if(extra)
    list(JOIN extra "\n  " lines)
    string(APPEND report "\nnot declared public:\n  ${lines}")
  endif()
  message(FATAL_ERROR "${includeDir} does not hold the declared public headers${report}")
endif()
# What must stay in the tree whatever the list says: the render library's stages (all of
# render/vector/ but VectorScene.h) and the host's internal headers.
foreach(header ${installed})
  if(header MATCHES "^render/(input|prepare|scene|raster|output)/"
     OR (header MATCHES "^render/vector/" AND NOT header STREQUAL "render/vector/VectorScene.h"))
    message(FATAL_ERROR "the installed copy has the render stage header include/orlenta/${header}")
  endif()
endforeach()
foreach(internal host/core/ShardedCounter.h host/gl/OddRuleFill.h host/gl/ScanlineParity.h
                 host/gl/DecodedTextures.h host/gl/PngReader.h)
  if(EXISTS "${includeDir}/${internal}")
    message(FATAL_ERROR "the installed copy has the internal header include/orlenta/${internal}")
  endif()
endforeach()

file(REMOVE_RECURSE "${HEADERS_BUILD}")
execute_process(COMMAND ${CMAKE_COMMAND} -S "${HEADERS_SOURCE}" -B "${HEADERS_BUILD}"
                        -G "${GENERATOR}" "-DCMAKE_PREFIX_PATH=${PREFIX}"
                        "-DCMAKE_CXX_COMPILER=${CXX_COMPILER}" "-DWERROR=${WERROR}"
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "configuring the header project failed (${status}):\n${out}\n${err}")
endif()
# -k 0: every header that does not compile is reported, not only the first.
execute_process(COMMAND ${CMAKE_COMMAND} --build "${HEADERS_BUILD}" -- -k 0
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  # Lines that start with spaces are printed as they are, not rewrapped.
  string(REGEX MATCHALL "[^\n]*(FAILED:|error:)[^\n]*" errors "${out}")
  list(REMOVE_DUPLICATES errors)
  list(JOIN errors "\n  " errorLines)
  string(REPLACE "\n" "\n  " outLines "${out}${err}")
  message(FATAL_ERROR "installed headers that do not compile on their own:\n  ${errorLines}\n"
                      "the whole build:\n  ${outLines}")
endif()
message(STATUS "the ${includeDir} headers are the declared ones and each compiles on its own")
