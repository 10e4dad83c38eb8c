# GYREL_SANITIZE: the whole build with AddressSanitizer and UndefinedBehaviorSanitizer; the
# first finding ends the program (scripts/sanitize.sh runs the suite so).
# GYREL_FUZZ: everything instrumented for libFuzzer as well, so the fuzz/ targets can be
# built (clang only; scripts/fuzz.sh).
option(GYREL_SANITIZE "Build with -fsanitize=address,undefined" OFF)
option(GYREL_FUZZ "Build the libFuzzer targets in fuzz/ (clang only)" OFF)

if(GYREL_SANITIZE OR GYREL_FUZZ)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
endif()
if(GYREL_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "GYREL_FUZZ needs clang++ (libFuzzer): configure with -DCMAKE_CXX_COMPILER=clang++")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
