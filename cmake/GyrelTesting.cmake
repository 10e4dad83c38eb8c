# gyrel_add_test(<name> LABEL <pure|display> [TABLE_SEED] SOURCES <files...> LIBS <targets...>)
# One GoogleTest binary per module. Label "pure" runs anywhere; "display" needs an X
# server (the test script runs the suite under xvfb-run). TABLE_SEED: the test's own search
# table caches start as copies of the small tables, built once per ctest run into
# GYREL_TEST_TABLE_SEED (tests/search/table_seed.cpp, tests/support/table_cache.h).
find_package(GTest REQUIRED)
include(GoogleTest)
set(GYREL_TEST_TABLE_SEED ${PROJECT_BINARY_DIR}/test-table-seed)

function(gyrel_add_test name)
  cmake_parse_arguments(T "TABLE_SEED" "LABEL" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  # The test's own code is built for a quick build: at -O1 with line tables it compiles in
  # about 40 % less time than at -O2 -g, and the code under test keeps the build type's
  # optimisation in its libraries.
  target_compile_options(${name} PRIVATE "$<$<CONFIG:RelWithDebInfo>:-O1;-g1>" "$<$<CONFIG:Release>:-O1>")
  set(seed)
  if(T_TABLE_SEED)
    target_compile_definitions(${name} PRIVATE GYREL_TEST_TABLE_SEED="${GYREL_TEST_TABLE_SEED}")
    set(seed FIXTURES_REQUIRED gyrel_table_seed)
  endif()
  set(lock)
  if(T_LABEL STREQUAL "display")
    # Display tests share one X server, its pointer and its keyboard focus: one at a time.
    set(lock RESOURCE_LOCK gyrel_x_server)
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES LABELS ${T_LABEL} ${lock} ${seed}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
endfunction()

# gyrel_add_folder_tests(LABEL <pure|display> [TABLE_SEED] [SEEDED <names...>] LIBS <targets...>)
# Every test_*.cpp in the calling folder becomes one test binary of that name; TABLE_SEED for
# all of them, or for those named after SEEDED.
function(gyrel_add_folder_tests)
  cmake_parse_arguments(T "TABLE_SEED" "LABEL" "SEEDED;LIBS" ${ARGN})
  file(GLOB test_files CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/test_*.cpp)
  foreach(file ${test_files})
    get_filename_component(name ${file} NAME_WE)
    set(seed)
    if(T_TABLE_SEED OR name IN_LIST T_SEEDED)
      set(seed TABLE_SEED)
    endif()
    gyrel_add_test(${name} LABEL ${T_LABEL} ${seed} SOURCES ${file} LIBS ${T_LIBS})
  endforeach()
endfunction()
