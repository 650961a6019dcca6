# The direct point-list reader and writer against the stream code, on the same bytes.
orlenta_add_fuzzer(NAME TextFormatDifferentialFuzzer
                   SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/TextFormatDifferentialFuzzer.cpp)
