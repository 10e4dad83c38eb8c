#!/usr/bin/env bash
# A new player's first steps, end to end: the README's "./scripts/play.sh" (which installs,
# builds and starts the game) on a fresh checkout, driven under X with xdotool (randomize, a
# few arrow-key moves at the pointer, auto-solve, save, quit with status 0).
#
#   new_player.sh SOURCE GYREL_SOLVE   clones SOURCE's HEAD and plays there (the ctest test);
#                                      GYREL_SOLVE, of the build under test, checks the save
#   new_player.sh --here CHECKOUT      plays in CHECKOUT itself: scripts/test.sh does this
#                                      first, so on CI's fresh clone play.sh builds from
#                                      nothing exactly as for a new player, and the rest of
#                                      the build then reuses what it built
#
# The README's test command is what CI itself runs on a fresh clone, so it is not run again
# in here. A run nested in another one (GYREL_E2E_NESTED) skips this test (exit status 77).
set -euo pipefail
if [ -n "${GYREL_E2E_NESTED:-}" ]; then
    echo "skipped: already inside an end-to-end run"
    exit 77
fi
here=
if [ "${1:-}" = "--here" ]; then
    here=1
    shift
fi
source="$(cd "$1" && pwd)"
solve_tool="${2:-}"
source "$(cd "$(dirname "$0")/../install" && pwd)/drive_game.sh"
[ -n "${DISPLAY:-}" ] || fail "needs an X server (DISPLAY is not set); run it under xvfb-run"
if [ -n "$here" ] && [ -e "$source/gyrel.log" ]; then
    # The game saves to ./gyrel.log in the checkout; a player's own saved game stays untouched.
    echo "skipped: $source/gyrel.log exists (a saved game is never overwritten); the ctest test e2e_new_player plays on a clone"
    exit 0
fi

make_scratch_dir gyrel-e2e
show_log() {
    echo "---- last lines of $1 ----" >&2
    tail -n 40 "$1" >&2
}

if [ -n "$here" ]; then
    cd "$source"
    echo "playing in $source itself ($(git rev-parse --short HEAD))"
else
    git clone --quiet "$source" "$tmp/gyrel" || fail "git clone of $source failed"
    cd "$tmp/gyrel"
    echo "cloned $(git rev-parse --short HEAD) into $tmp/gyrel"
    export GYREL_E2E_NESTED=1
fi
# A new player's data directory, which also keeps the tester's own files untouched.
mkdir -p "$tmp/data"
# Its one setting: no search tables built in the background (955 MB in the tester's cache)
# while the long auto-solve plays.
printf '[setup]\nbackgroundTables=0\n' > "$tmp/data/wgyrel.ini"
GYREL_DATA_DIR="$tmp/data" ./scripts/play.sh > "$tmp/play.log" 2>&1 &
game_pid=$!
# play.sh builds first: allow a slow fresh build.
window=$(wait_for_game_window "$game_pid" 2400) || { show_log "$tmp/play.log"; fail "play.sh did not open the game window"; }
echo "game window: $(title_of "$window")"

first_title=$(title_of "$window")
press "$window" z
for _ in $(seq 1 20); do [ "$(title_of "$window")" != "$first_title" ] && break; sleep 0.5; done
[ "$(title_of "$window")" != "$first_title" ] || fail "Z changed nothing in the title: $first_title"
[ "$(move_count "$window")" = 0 ] || fail "the move counter is not 0 after Z: $(title_of "$window")"

# Arrow keys act on the facet under the pointer; this point lies on the cube in every renderer.
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove --window "$window" $((WIDTH * 6 / 10)) $((HEIGHT * 6 / 10))
press "$window" Up Left Down Right
sleep 1
moves=$(move_count "$window")
[ "${moves:-0}" -gt 0 ] || fail "the arrow keys made no move: $(title_of "$window")"
echo "after the arrow keys: $(title_of "$window")"

# Full speed (the "." key), then auto-solve; the solve has ended once the counter rests.
press "$window" period period s
last=-1 resting=0 deadline=$((SECONDS + 900))
while [ "$resting" -lt 10 ]; do
    [ "$SECONDS" -lt "$deadline" ] || fail "the auto-solve did not end: $(title_of "$window")"
    count=$(move_count "$window")
    if [ "$count" = "$last" ]; then resting=$((resting + 1)); else resting=0 last=$count; fi
    sleep 0.5
done
[ "$last" -gt "$moves" ] || fail "the auto-solve made no turn: $(title_of "$window")"
echo "after the auto-solve: $(title_of "$window")"

press "$window" w
for _ in $(seq 1 50); do [ -s gyrel.log ] && break; sleep 0.2; done
[ -s gyrel.log ] || fail "W did not save gyrel.log in the current directory"

press "$window" q
wait_for_exit "$game_pid" 30
game_pid=
[ "$exit_status" -eq 0 ] || { show_log "$tmp/play.log"; fail "the game exited with status $exit_status after Q"; }
grep -qx 'Saved to ./gyrel.log' "$tmp/play.log" || fail "no 'Saved to ./gyrel.log' line from the game"

# The saved game is the solved cube: the solver tool has nothing left to do. In place, the
# tool is built now, into the build folder play.sh made (the suite builds it there anyway).
if [ -n "$here" ]; then
    cmake --build build -j"$(nproc)" --target gyrel-solve >/dev/null || fail "the solver tool did not build"
    solve_tool=build/solver/tool/gyrel-solve
fi
solved=$("$solve_tool" gyrel.log 2>/dev/null | tail -n 1) || fail "gyrel-solve failed on the saved game"
[ "$solved" = "turns: 0" ] || fail "the saved game after the auto-solve is not solved ($solved)"
rm -f gyrel.log
echo "new player's steps passed"
