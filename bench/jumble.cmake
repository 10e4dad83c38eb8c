add_executable(bench_jumble ${CMAKE_CURRENT_LIST_DIR}/bench_jumble.cpp)
target_link_libraries(bench_jumble PRIVATE gyrel_jumble benchmark::benchmark_main)
