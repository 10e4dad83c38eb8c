# Full paints of the flat and isometric views on the Qt canvas.
add_executable(bench_views ${CMAKE_CURRENT_LIST_DIR}/bench_views.cpp)
target_link_libraries(bench_views PRIVATE gyrel_views gyrel_frontend benchmark::benchmark)
