#!/usr/bin/env bash
# Installs what is missing, builds the game alone (the program and its move sound: no tests,
# no benchmarks) and starts it. It shares build/ with scripts/test.sh, which later builds
# the rest there.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DGYREL_WERROR=ON -DGYREL_LINKER=mold >/dev/null
cmake --build build -j"$(nproc)" --target wgyrel gyrel_sounds
exec build/frontend/wgyrel "$@"
