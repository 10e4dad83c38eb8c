# The jumbling model's turns; with the front end, also a frame of the jumbled cube (run
# under xvfb-run).
add_executable(bench_jumble ${CMAKE_CURRENT_LIST_DIR}/bench_jumble.cpp)
target_link_libraries(bench_jumble PRIVATE gyrel_jumble benchmark::benchmark_main)
if(TARGET gyrel_frontend)
  target_link_libraries(bench_jumble PRIVATE gyrel_frontend)
  target_compile_definitions(bench_jumble PRIVATE GYREL_BENCH_JUMBLE_FRAME=1)
endif()
