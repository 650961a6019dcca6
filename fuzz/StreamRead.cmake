# The point-list property's raw stream readers, fed arbitrary bytes.
orlenta_add_fuzzer(NAME StreamReadFuzzer SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/StreamReadFuzzer.cpp)
