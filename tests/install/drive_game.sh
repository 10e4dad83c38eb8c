# Shell functions that drive a running wgyrel window under X with xdotool, for the tests
# that start the real program. Source this file; DISPLAY must name the X server.

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The first visible window whose title matches the extended regex $1, if any.
find_window() {
    xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1
}

# Gives the window the keyboard focus and types the keys (xdotool key names).
press() {
    local window=$1
    shift
    xdotool windowfocus --sync "$window" || fail "cannot focus window $window"
    xdotool key --delay 150 "$@"
}

title_of() {
    xdotool getwindowname "$1"
}

# The move counter shown in the title "wgyrelGL: (<moves>/<record>) - <message>".
move_count() {
    title_of "$1" | sed -n 's/^wgyrel[^:]*: (\([0-9-]*\)\/.*/\1/p'
}

# Waits up to $3 seconds until the title of window $1 matches the extended regex $2.
wait_for_title() {
    local window=$1 pattern=$2 deadline=$((SECONDS + $3))
    while [ "$SECONDS" -lt "$deadline" ]; do
        title_of "$window" | grep -Eq -- "$pattern" && return 0
        sleep 0.5
    done
    fail "title of window $window is '$(title_of "$window")', expected /$pattern/ within $3 s"
}

# The main window of a game that was just started by process $1, waiting up to $2
# seconds. A first start with no records file shows a "Cannot read" warning before the
# window; that box is acknowledged with Enter, as a player would.
wait_for_game_window() {
    local pid=$1 seconds=$2 deadline=$((SECONDS + $2)) id box
    while [ "$SECONDS" -lt "$deadline" ]; do
        id=$(find_window '^wgyrel(2d|3d|GL): ')
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        box=$(find_window '^Warning$')
        [ -n "$box" ] && press "$box" Return
        kill -0 "$pid" 2>/dev/null || { echo "the game (process $pid) ended before its window appeared" >&2; return 1; }
        sleep 0.5
    done
    echo "no game window within $seconds s" >&2
    return 1
}

# Waits up to $2 seconds for process $1, a child of this shell, to end; its exit status
# is left in $exit_status. Call it directly, not in a subshell.
wait_for_exit() {
    local pid=$1 deadline=$((SECONDS + $2))
    while kill -0 "$pid" 2>/dev/null; do
        if [ "$SECONDS" -ge "$deadline" ]; then
            kill "$pid"
            fail "process $pid still running after $2 s"
        fi
        sleep 0.2
    done
    exit_status=0
    wait "$pid" || exit_status=$?
}

# Makes a scratch directory named after $1 in $tmp and removes it, and stops the game
# whose process id is in $game_pid, when the script exits.
make_scratch_dir() {
    tmp=$(mktemp -d "${TMPDIR:-/tmp}/$1.XXXXXX")
    game_pid=
    trap 'cleanup_scratch' EXIT
}
cleanup_scratch() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
    rm -rf "$tmp"
}
