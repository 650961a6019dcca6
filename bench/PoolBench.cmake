# PoolBench: creating and deleting pooled objects against plain new/delete,
# on one thread and on several at once, in the program and inside a shared
# library.
add_library(PoolBenchLibrary SHARED ${CMAKE_CURRENT_SOURCE_DIR}/PoolBenchLibrary.cpp)
target_include_directories(PoolBenchLibrary PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(PoolBenchLibrary PRIVATE orlenta-core)
orlenta_add_bench(NAME PoolBench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/PoolBench.cpp
                  LIBS PoolBenchLibrary)
