# MutableContainer get and set beside a bare std::deque and std::unordered_map.
orlenta_add_bench(NAME ContainerBench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/ContainerBench.cpp)
