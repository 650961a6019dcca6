# orlenta_add_test(NAME <name> SOURCES <files...> [LIBS <targets...>] [LABELS <labels...>])
# One GoogleTest executable; each test case becomes a CTest test carrying the labels.
include(GoogleTest)
find_package(GTest REQUIRED)

# Under ThreadSanitizer every test runs with the suppressions of the software rasteriser's own
# code (tests/tsan-suppressions.txt, each with why); programs the tests start inherit them.
# Under AddressSanitizer, LeakSanitizer's record of dynamic thread-local storage (taken in its
# __tls_get_addr interceptor) can hold a stale block range for a library the GL driver loads;
# its scan at exit then dies ("LeakSanitizer has encountered a fatal error", "Tracer caught
# signal 11"), in some tests and not others depending on the binary's layout. Without the
# interceptor the leak check still runs, over the heap, stacks and static thread storage.
set(ORLENTA_TEST_PROPERTIES "")
if(ORLENTA_TSAN)
  set(ORLENTA_TEST_PROPERTIES PROPERTIES ENVIRONMENT
      "TSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/tsan-suppressions.txt")
elseif(ORLENTA_SANITIZE)
  set(ORLENTA_TEST_PROPERTIES PROPERTIES ENVIRONMENT "ASAN_OPTIONS=intercept_tls_get_addr=0")
endif()

function(orlenta_add_test)
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_link_libraries(${ARG_NAME} PRIVATE orlenta-test-support GTest::gtest GTest::gmock
                                            GTest::gtest_main ${ARG_LIBS})
  # Test names keep the parameter's row name, not a dump of its bytes.
  gtest_discover_tests(${ARG_NAME} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       NO_PRETTY_VALUES NO_PRETTY_TYPES TEST_LIST ${ARG_NAME}_TESTS
                       ${ORLENTA_TEST_PROPERTIES})
  if(NOT ARG_LABELS)
    return()
  endif()
  # The labels are set by a script of our own that CTest runs after the
  # discovery: gtest_discover_tests's PROPERTIES flattens a list of labels
  # and keeps only the first.
  set(labelScript "${CMAKE_CURRENT_BINARY_DIR}/${ARG_NAME}_labels.cmake")
  file(WRITE "${labelScript}"
       "if(${ARG_NAME}_TESTS)\n"
       "  set_tests_properties(\${${ARG_NAME}_TESTS} PROPERTIES LABELS \"${ARG_LABELS}\")\n"
       "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${labelScript}")
endfunction()
