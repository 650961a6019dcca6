# The point-list text reader, fed arbitrary bytes.
orlenta_add_fuzzer(NAME TextFormatFuzzer SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/TextFormatFuzzer.cpp)
