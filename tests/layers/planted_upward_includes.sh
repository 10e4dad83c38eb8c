#!/usr/bin/env bash
# The layer check must name each include that runs up or sideways, and each Qt header
# outside the front end, and pass the includes that point down.
set -euo pipefail
checker="$1"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree"/{platform,engine,solver/tool,views,shell/store,shell/control,frontend}
echo '#include "shell/play/menu.h"' >"$tree/engine/up.cpp"
printf '#include <QImage>\n' >"$tree/platform/qt.h"
echo '#include "solver/solver.h"' >"$tree/views/sideways.cpp"
echo '#include "frontend/game_app.h"' >"$tree/shell/top.cpp"
printf '#include "engine/puzzle.h"\n#include "platform/canvas.h"\n' >"$tree/views/down.cpp"
echo '#include "solver/solver.h"' >"$tree/solver/tool/tool.cpp"
printf '#include <QWidget>\n#include "shell/play/menu.h"\n' >"$tree/frontend/window.cpp"
echo '#include "shell/control/window_procedure.h"' >"$tree/shell/store/up_a_room.cpp"
printf '#include "shell/play/menu.h"\n#include "shell/store/records.h"\n' >"$tree/shell/control/down.cpp"

if out=$("$checker" "$tree"); then
  echo "the check passed a tree with upward includes"; exit 1
fi
expected=(
  "engine/up.cpp:1: engine includes shell/play/menu.h (shell_play)"
  "platform/qt.h:1: platform includes a Qt header"
  "views/sideways.cpp:1: views includes solver/solver.h (solver)"
  "shell/top.cpp:1: shell includes frontend/game_app.h (frontend)"
  "shell/store/up_a_room.cpp:1: shell_store includes shell/control/window_procedure.h (shell_control)"
)
for line in "${expected[@]}"; do
  grep -qxF "$line" <<<"$out" || { echo "missing: $line"; echo "$out"; exit 1; }
done
[ "$(wc -l <<<"$out")" -eq ${#expected[@]} ] || { echo "unexpected lines:"; echo "$out"; exit 1; }
echo "every planted upward include was named"
