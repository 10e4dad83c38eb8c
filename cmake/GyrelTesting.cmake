# gyrel_add_test(<name> LABEL <pure|display> [TABLE_SEED] SOURCES <files...> LIBS <targets...>)
# One GoogleTest binary per module. Label "pure" runs anywhere; "display" needs an X
# server (the test script runs the suite under xvfb-run). TABLE_SEED: the test's own search
# table caches start as copies of the small tables, built once per ctest run into
# GYREL_TEST_TABLE_SEED (tests/search/table_seed.cpp, tests/support/table_cache.h).
find_package(GTest REQUIRED)
include(GoogleTest)
set(GYREL_TEST_TABLE_SEED ${PROJECT_BINARY_DIR}/test-table-seed)

# The test programs' own code is built for a quick build: at -O1 with line tables it compiles
# in about 40 % less time than at -O2 -g, and the code under test keeps the build type's
# optimisation in its libraries.
set(GYREL_TEST_OPTIONS "$<$<CONFIG:RelWithDebInfo>:-O1;-g1>" "$<$<CONFIG:Release>:-O1>")

# Precompiled headers: GoogleTest and GoogleMock (and for the tests of the Qt front end, the
# Qt headers they share) are parsed once, by an empty program of the same flags, and every
# test program reuses the result. CMAKE_DISABLE_PRECOMPILE_HEADERS=ON turns them off.
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/gyrel_test_pch.cpp CONTENT "int main() { return 0; }\n")
set(GYREL_TEST_PCH_HEADERS <gtest/gtest.h> <gmock/gmock.h>)
set(GYREL_QT_TEST_PCH_HEADERS <QAction> <QApplication> <QDialog> <QImage> <QLabel> <QMenuBar>
  <QMessageBox> <QPushButton> <QTextBrowser> <QTimer> <QWidget>)
# Names in `owner` the program whose precompiled headers a test with these LIBS reuses, made
# at the first call: the front end's tests have Qt's flags (position-independent, its
# include folders), the others not, and a header is only reused under the flags it was made with.
function(gyrel_test_pch_owner owner)
  set(name gyrel_test_pch)
  set(headers ${GYREL_TEST_PCH_HEADERS})
  if(gyrel_frontend IN_LIST ARGN)
    set(name gyrel_qt_test_pch)
    list(APPEND headers ${GYREL_QT_TEST_PCH_HEADERS})
  endif()
  if(NOT TARGET ${name})
    add_executable(${name} ${PROJECT_BINARY_DIR}/gyrel_test_pch.cpp)
    target_link_libraries(${name} PRIVATE GTest::gtest GTest::gmock)
    if(name STREQUAL gyrel_qt_test_pch)
      target_link_libraries(${name} PRIVATE gyrel_frontend)
    endif()
    target_compile_options(${name} PRIVATE ${GYREL_TEST_OPTIONS})
    target_precompile_headers(${name} PRIVATE ${headers})
  endif()
  set(${owner} ${name} PARENT_SCOPE)
endfunction()

function(gyrel_add_test name)
  cmake_parse_arguments(T "TABLE_SEED" "LABEL" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_options(${name} PRIVATE ${GYREL_TEST_OPTIONS})
  gyrel_test_pch_owner(owner ${T_LIBS})
  target_precompile_headers(${name} REUSE_FROM ${owner})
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
