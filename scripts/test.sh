#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. Tests that need a display run
# on a virtual X server.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
cd build
xvfb-run -a -s "-screen 0 1920x1200x24" ctest --output-on-failure -j"$(nproc)"
