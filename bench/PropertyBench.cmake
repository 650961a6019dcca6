# The point-list property's typed reads and writes beside the bare container underneath.
orlenta_add_bench(NAME PropertyBench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/PropertyBench.cpp)
