# The point-list property's raw stream readers, fed arbitrary bytes. Inputs up to 1 MiB: a value
# of several reader pieces (64 KiB each) arrives in one input.
orlenta_add_fuzzer(NAME StreamReadFuzzer SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/StreamReadFuzzer.cpp
                   MAX_LEN 1048576)
