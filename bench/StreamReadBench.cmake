# StreamReadBench: the raw stream readers of the point-list property against
# a naive reader and a plain read into a list.
orlenta_add_bench(NAME StreamReadBench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/StreamReadBench.cpp)
