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
# One job more than the cores: the biggest build of the run, and a job waiting on the disk or
# the linker leaves a core free otherwise.
cmake --build build-asan -j"$(($(nproc) + 1))"
export ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp:print_suppressions=0
cd build-asan
xvfb-run -a -s "-screen 0 1920x1200x24" ctest -LE display -E e2e --output-on-failure -j"$(nproc)"
# The window tests one at a time, and a failed one once more: at the exit of a process that
# drew with Mesa's software renderer, LeakSanitizer's own thread tracer sometimes crashes
# ("Tracer caught signal 11", seen only with two such processes at once). A real finding
# repeats in the second run; the crash of the tracer does not.
xvfb-run -a -s "-screen 0 1920x1200x24" ctest -L display -E e2e --output-on-failure -j1 --repeat until-pass:2
