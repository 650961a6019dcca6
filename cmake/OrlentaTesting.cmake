# orlenta_add_test(NAME <name> SOURCES <files...> [LIBS <targets...>] [LABELS <labels...>]
#                  [REPLACES_OPERATOR_NEW])
# One GoogleTest executable; each test case becomes a CTest test carrying the labels.
# REPLACES_OPERATOR_NEW: the program defines the global operator new itself (see below).
include(GoogleTest)
find_package(GTest REQUIRED)

# Under ThreadSanitizer every test runs with the suppressions of the software rasteriser's own
# code (tests/tsan-suppressions.txt, each with why); programs the tests start inherit them.
# Under AddressSanitizer, LeakSanitizer's record of dynamic thread-local storage, taken in its
# __tls_get_addr interceptor, does not fit this C library: when a thread still running at exit
# has used the thread-local storage of a library loaded with dlopen (the GL driver loads libLLVM,
# which has such storage, and keeps threads of its own), the scan at exit follows a bad address
# and dies ("Tracer caught signal 11", "LeakSanitizer has encountered a fatal error"), with GCC's
# runtime and clang's alike, in some GL tests and not others. Without the interceptor
# the leak check still runs and loses no root: a thread's dynamic storage is reached through its
# vector in the thread's static storage, which is scanned, and fewer roots can only add reports,
# never hide one. tests/sanitizer checks both in this environment.
set(ORLENTA_TEST_PROPERTIES "")
if(ORLENTA_TSAN)
  set(ORLENTA_TEST_PROPERTIES PROPERTIES ENVIRONMENT
      "TSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/tsan-suppressions.txt")
elseif(ORLENTA_SANITIZE)
  set(ORLENTA_TEST_PROPERTIES PROPERTIES ENVIRONMENT "ASAN_OPTIONS=intercept_tls_get_addr=0")
endif()

# clang links its ThreadSanitizer runtime statically and whole, its operator new and delete
# included, so a program that replaces the global operator new (to count or to fail allocations)
# cannot link under it ("multiple definition of operator new"); GCC links the shared libtsan.so,
# where the program's definitions take precedence. clang 14's shared runtime (-shared-libsan) is
# no way out: without the static runtime's .preinit_array entry it is not yet set up when the
# first library constructors allocate, and those programs crash before main. Such a program
# says REPLACES_OPERATOR_NEW and is left out of a clang ThreadSanitizer build: none of them is in
# the suites labelled tsan, the only ones that build runs.
set(ORLENTA_TEST_SKIP_OPERATOR_NEW OFF)
if(ORLENTA_TSAN AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  set(ORLENTA_TEST_SKIP_OPERATOR_NEW ON)
endif()

function(orlenta_add_test)
  cmake_parse_arguments(ARG "REPLACES_OPERATOR_NEW" "NAME" "SOURCES;LIBS;LABELS" ${ARGN})
  if(ARG_REPLACES_OPERATOR_NEW AND ORLENTA_TEST_SKIP_OPERATOR_NEW)
    return()
  endif()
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
