# TextFormatBench: the point-list text form, direct against the stream loops it replaced.
orlenta_add_bench(NAME TextFormatBench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/TextFormatBench.cpp)
