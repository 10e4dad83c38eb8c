#!/usr/bin/env bash
# Lists every include that runs up the layers (or sideways between peers) and exits 1 when
# there is one. Layers, bottom to top:
#   platform  the desktop vocabulary (no toolkit)
#   engine    the puzzle
#   solver, search, views   each on engine only, never on each other
#   jumble    the jumbling model, on engine only, beside solver, search and views
#   shell     the toolkit-free game shell, in rooms, each on the rooms above it in this list:
#     shell/play             commands, keys, menus, the message queue and its timer ticks,
#                            drags, scrambles, the solve timer, the move list
#     shell/store            files: paths, ini, configuration, records, statistics, history
#     shell/present          the title line, the status bar, help texts, the statistics box
#     shell/search_commands  hint, fewest-turn solve, random scramble and their worker
#     shell/control          the window procedure, keyboard play, Preferences, sounds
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
    shell_play) echo "platform engine solver search views shell_play" ;;
    shell_store) echo "platform engine solver search views shell_play shell_store" ;;
    shell_present) echo "platform engine solver search views shell_play shell_store shell_present" ;;
    shell_search_commands) echo "platform engine solver search views shell_play shell_store shell_present shell_search_commands" ;;
    shell_control) echo "platform engine solver search views $shell_rooms" ;;
    shell) echo "platform engine solver search views shell" ;;
    frontend) echo "platform engine solver search views jumble $shell_rooms frontend" ;;
  esac
}

shell_rooms="shell_play shell_store shell_present shell_search_commands shell_control"

layer_of() {
  case "$1" in
    solver/tool/*) echo tool ;;
    shell/play/* | shell/store/* | shell/present/* | shell/search_commands/* | shell/control/*)
      local room="${1#shell/}"
      echo "shell_${room%%/*}" ;;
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
