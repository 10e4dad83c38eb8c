#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. Tests that need a display run
# on a virtual X server.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
cd build
xvfb-run -a -s "-screen 0 1920x1200x24" ctest --output-on-failure -j"$(nproc)"
# Sanitizer run of the same suite, then a short fuzz of each reader; not again inside the
# e2e test's fresh clone.
if [ -z "${GYREL_E2E_NESTED:-}" ]; then
  cd .. && scripts/sanitize.sh && scripts/fuzz.sh 45
fi
