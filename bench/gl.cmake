# The OpenGL renderer's frames and its animated half turn; needs X (run under xvfb-run).
if(TARGET gyrel_views_gl AND TARGET gyrel_frontend)
  add_executable(bench_gl ${CMAKE_CURRENT_LIST_DIR}/bench_gl.cpp)
  target_link_libraries(bench_gl PRIVATE gyrel_views_gl gyrel_frontend benchmark::benchmark)
endif()
