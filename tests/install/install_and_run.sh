#!/usr/bin/env bash
# Installs the built game into a fresh prefix and plays it from there, far from the
# source and build trees: the files a player needs are in place, the installed wgyrel
# starts under X with an empty data directory, randomizes, saves and quits with status 0
# on Q, and the installed gyrel-solve solves the saved game.
# Usage: install_and_run.sh <build dir> <cmake program>
set -euo pipefail
build=$1
cmake=${2:-cmake}
source "$(dirname "$0")/drive_game.sh"
[ -n "${DISPLAY:-}" ] || fail "needs an X server (DISPLAY is not set); run the suite under xvfb-run"

make_scratch_dir gyrel-install
prefix=$tmp/prefix
mkdir -p "$tmp/data" "$tmp/work" "$tmp/home"

"$cmake" --install "$build" --prefix "$prefix" > "$tmp/install.log" || { cat "$tmp/install.log"; fail "cmake --install failed"; }

# Everything a player needs.
for f in bin/wgyrel bin/gyrel-solve share/applications/wgyrel.desktop \
         share/icons/hicolor/16x16/apps/wgyrel.png share/icons/hicolor/32x32/apps/wgyrel.png \
         share/icons/hicolor/48x48/apps/wgyrel.png share/icons/hicolor/scalable/apps/wgyrel.svg \
         share/gyrel/sounds/move.wav; do
    [ -s "$prefix/$f" ] || fail "not installed: $f"
done
[ -x "$prefix/bin/wgyrel" ] && [ -x "$prefix/bin/gyrel-solve" ] || fail "installed programs are not executable"
grep -qx 'Exec=wgyrel' "$prefix/share/applications/wgyrel.desktop" || fail "desktop file does not start wgyrel"
grep -qx 'Icon=wgyrel' "$prefix/share/applications/wgyrel.desktop" || fail "desktop file does not name the icon"
[ "$(head -c 4 "$prefix/share/gyrel/sounds/move.wav")" = RIFF ] &&
    [ "$(head -c 12 "$prefix/share/gyrel/sounds/move.wav" | tail -c 4)" = WAVE ] || fail "move.wav is not a WAV file"

# The installed program needs nothing from the build tree: no library search path into it.
if readelf -d "$prefix/bin/wgyrel" | grep -E 'R(UN)?PATH' | grep -qF "$build"; then
    fail "installed wgyrel searches libraries in the build tree"
fi

# Run from a scratch directory with a bare environment: nothing points at either tree.
bare_env=(PATH=/usr/bin:/bin HOME="$tmp/home" DISPLAY="$DISPLAY" GYREL_DATA_DIR="$tmp/data")
[ -n "${XAUTHORITY:-}" ] && bare_env+=(XAUTHORITY="$XAUTHORITY")
# The sanitizer run's settings (scripts/sanitize.sh) reach the installed game too, but
# without the leak check: the whole program unloads Qt's plugins at exit, and what they
# still hold has no module name left to suppress by. The in-process window tests check
# the game's own code for leaks.
for v in ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS; do
    if [ -n "${!v:-}" ]; then bare_env+=("$v=${!v}"); fi
done
if [ -n "${ASAN_OPTIONS:-}" ]; then bare_env+=("ASAN_OPTIONS=$ASAN_OPTIONS:detect_leaks=0"); fi
run_installed() {
    (cd "$tmp/work" && env -i "${bare_env[@]}" "$@")
}

version=$(run_installed "$prefix/bin/wgyrel" --version)
[[ "$version" =~ ^wgyrel\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "unexpected --version output: $version"
run_installed "$prefix/bin/wgyrel" --help > "$tmp/help.txt"
grep -qF "$prefix/share/gyrel/sounds/move.wav" "$tmp/help.txt" ||
    fail "the installed game does not look for its sound in $prefix/share/gyrel/sounds"
grep -qF "Data directory: $tmp/data" "$tmp/help.txt" || fail "--help does not name the data directory"

start_installed_game() {
    run_installed "$prefix/bin/wgyrel" > "$tmp/game.out" 2> "$tmp/game.err" &
    game_pid=$!
}
start_installed_game
if ! window=$(wait_for_game_window "$game_pid" 60); then
    # The virtual X server of a test run nested in the end-to-end test has once refused a
    # connection; a second start tells that apart from a game that cannot open its window.
    grep -q "cannot open a display" "$tmp/game.err" || { cat "$tmp/game.err"; fail "the installed game did not open its window"; }
    cat "$tmp/game.err" >&2
    echo "the X server refused the first start; starting the game once more" >&2
    sleep 2
    start_installed_game
    window=$(wait_for_game_window "$game_pid" 60) || { cat "$tmp/game.err"; fail "the installed game did not open its window"; }
fi
press "$window" z
press "$window" w
for _ in $(seq 1 50); do [ -s "$tmp/work/gyrel.log" ] && break; sleep 0.2; done
[ -s "$tmp/work/gyrel.log" ] || fail "W did not save gyrel.log in the current directory"
press "$window" q
wait_for_exit "$game_pid" 30
game_pid=
[ "$exit_status" -eq 0 ] || { cat "$tmp/game.err"; fail "the game exited with status $exit_status after Q"; }
grep -qx 'Saved to ./gyrel.log' "$tmp/game.out" || fail "no 'Saved to ./gyrel.log' line on stdout"

# The installed solver tool on the saved game.
solve_status=0
run_installed "$prefix/bin/gyrel-solve" --seed 7 gyrel.log > "$tmp/solve.out" 2> "$tmp/solve.err" || solve_status=$?
[ "$solve_status" -eq 0 ] || { cat "$tmp/solve.err"; fail "gyrel-solve exited with status $solve_status"; }
tail -n 1 "$tmp/solve.out" | grep -Eqx 'turns: [1-9][0-9]*' ||
    fail "gyrel-solve did not solve the randomized game: $(tail -n 1 "$tmp/solve.out")"

echo "installed into $prefix: files in place, game started, saved and quit, solver ran"
