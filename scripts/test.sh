#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. Tests that need a display run
# on a virtual X server.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
cd build
xvfb-run -a -s "-screen 0 1920x1200x24" ctest --output-on-failure -j"$(nproc)"
# Release checks: a g++ and a clang++ Release build, the Debian package, lintian, its
# installation, start and removal. The end-to-end test's nested run skips them.
cd ..
[ -n "${GYREL_E2E_NESTED:-}" ] || scripts/package_check.sh
