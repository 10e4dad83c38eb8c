#!/usr/bin/env bash
# Installs what is missing, then configures and builds into build/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGYREL_WERROR=ON -DGYREL_LINKER=mold >/dev/null
cmake --build build -j"$(nproc)"
