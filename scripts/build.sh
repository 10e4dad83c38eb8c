#!/usr/bin/env bash
# Installs what is missing, then configures and builds into build/: a g++ Release build (the
# programs as a player and a packager get them; warnings are errors here, so it also stands
# for the release checks' g++ build with the default options).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DGYREL_WERROR=ON -DGYREL_LINKER=mold >/dev/null
cmake --build build -j"$(nproc)"
