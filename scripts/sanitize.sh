#!/usr/bin/env bash
# The whole suite built with AddressSanitizer and UndefinedBehaviorSanitizer (g++) in
# build-asan/; the first finding fails its test. The e2e test is left out: it clones the
# repository and runs the whole CI again inside it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
# -O1 with line tables only: a third faster to build than -O2 -g, and reports keep lines.
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
  -DGYREL_SANITIZE=ON -DGYREL_LINKER=mold >/dev/null
cmake --build build-asan -j"$(nproc)"
export ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp:print_suppressions=0
cd build-asan
# One run for the pure and the window tests: the window tests take one X server at a time
# (their resource lock), and the pure tests use the other core meanwhile. A failed test runs
# once more: at the exit of a process that drew with Mesa's software renderer,
# LeakSanitizer's own thread tracer sometimes crashes ("Tracer caught signal 11", seen only
# with two such processes at once, as the tests with their own X server may be). A real
# finding repeats in the second run; the crash of the tracer does not.
xvfb-run -a -s "-screen 0 1920x1200x24" ctest -E e2e --output-on-failure -j"$(nproc)" --repeat until-pass:2
