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
# A new player's first steps come first, on this checkout itself: on a fresh clone (as CI's)
# play.sh installs and builds the game from nothing exactly as for a new player, and the
# build of everything else then reuses it. The suite leaves out the test that does the same
# on a clone of its own.
new_player() {
    scripts/deps.sh  # xvfb-run and xdotool drive the game
    xvfb-run -a -s "-screen 0 1920x1200x24" tests/e2e/new_player.sh --here .
}
run_suite() {
    (cd build && xvfb-run -a -s "-screen 0 1920x1200x24" ctest --output-on-failure -j"$(nproc)" -E '^e2e_new_player$')
}
stage new_player
stage scripts/build.sh
stage run_suite
# After the suite: the same suite under ASan and UBSan, a short fuzz of each reader, then the
# release checks (a clang++ Release build, the Debian package, lintian, its installation,
# start and removal; the g++ Release build is scripts/build.sh's own).
stage scripts/sanitize.sh
stage env GYREL_FUZZ_RUNS=600000 scripts/fuzz.sh 45
stage scripts/package_check.sh
