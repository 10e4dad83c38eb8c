#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. Tests that need a display run
# on a virtual X server.
set -euo pipefail
cd "$(dirname "$0")/.."
# Each stage says how long it took, so a slow stage shows in CI's log.
stage() {
    local started=$SECONDS
    "$@"
    echo "== $* took $((SECONDS - started)) s (at $SECONDS s)"
}
run_suite() {
    (cd build && xvfb-run -a -s "-screen 0 1920x1200x24" ctest --output-on-failure -j"$(nproc)")
}
stage scripts/build.sh
stage run_suite
# After the suite: the same suite under ASan and UBSan, a short fuzz of each reader, then the
# release checks (a g++ and a clang++ Release build, the Debian package, lintian, its
# installation, start and removal).
stage scripts/sanitize.sh
stage env GYREL_FUZZ_RUNS=600000 scripts/fuzz.sh 45
stage scripts/package_check.sh
