#!/usr/bin/env bash
# Lists every include that runs up the layers (or sideways between peers) and exits 1 when
# there is one. Layers, bottom to top:
#   platform  the desktop vocabulary (no toolkit)
#   engine    the puzzle
#   solver, search, views   each on engine only, never on each other
#   jumble    the jumbling model, on engine only, beside solver, search and views
#   shell     the toolkit-free game shell
#   frontend  the Qt front end that assembles the game; nothing includes it
# solver/tool/ is a command-line program on top of solver and search. Only frontend/
# includes Qt headers. Tests, benchmarks and fuzzers are outside the layers.
# Usage: check_layers.sh [SOURCE_ROOT]   (default: this checkout)
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

allowed_for() {
  case "$1" in
    platform) echo "platform" ;;
    engine) echo "platform engine" ;;
    solver) echo "platform engine solver" ;;
    search) echo "platform engine search" ;;
    views) echo "platform engine views" ;;
    jumble) echo "platform engine jumble" ;;
    tool) echo "platform engine solver search tool" ;;
    shell) echo "platform engine solver search views shell" ;;
    frontend) echo "platform engine solver search views jumble shell frontend" ;;
  esac
}

layer_of() {
  case "$1" in
    solver/tool/*) echo tool ;;
    platform/* | engine/* | solver/* | search/* | views/* | jumble/* | shell/* | frontend/*) echo "${1%%/*}" ;;
    *) echo "" ;;
  esac
}

status=0
while IFS= read -r file; do
  layer=$(layer_of "$file")
  allowed=" $(allowed_for "$layer") "
  while IFS=: read -r line include; do
    target_layer=$(layer_of "$include")
    [ -z "$target_layer" ] && continue
    if [[ "$allowed" != *" $target_layer "* ]]; then
      echo "$file:$line: $layer includes $include ($target_layer)"
      status=1
    fi
  done < <(grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" |
             sed -E 's/^([0-9]+):[^"]*"([^"]+)".*/\1:\2/')
  if [ "$layer" != frontend ]; then
    while IFS= read -r hit; do
      echo "$file:$hit: $layer includes a Qt header"
      status=1
    done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<Q[A-Za-z]*(/|>)' "$file" | cut -d: -f1)
  fi
done < <(find platform engine solver search views jumble shell frontend -type f \
           \( -name '*.h' -o -name '*.cpp' \) 2>/dev/null | sort)

[ "$status" -eq 0 ] && echo "layer includes: none runs up"
exit "$status"
