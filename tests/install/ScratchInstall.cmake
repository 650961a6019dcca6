# cmake -P script: installs the build tree at BUILD_DIR into a fresh PREFIX, for the tests of
# the installed copy (InstalledHeaders, InstallConsumer), which start from what it leaves.
# Inputs: BUILD_DIR PREFIX
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install ${BUILD_DIR} --prefix ${PREFIX} failed (${status}):\n"
                      "${out}\n${err}")
endif()
