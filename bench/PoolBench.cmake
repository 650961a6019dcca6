# PoolBench: creating and deleting pooled objects against plain new/delete,
# on one thread and on several at once.
orlenta_add_bench(NAME PoolBench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/PoolBench.cpp)
