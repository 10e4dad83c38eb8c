#!/usr/bin/env bash
# A whole game with the keyboard alone, end to end, on this build's game under the suite's
# X server, the pointer parked outside the window: Set up scramble (Control+U, the scramble
# typed), the keyboard cursor (Shift with the arrows) and a direction key turning what it
# marks, undo (U), save (W), the solve typed into the move entry (;), quit (Q). Checks the
# titles, the saved game and the statistics line with its set-up details. Takes seconds.
# Usage: keyboard_game.sh <wgyrel of the build under test>
set -euo pipefail
game="$1"
source "$(cd "$(dirname "$0")/../install" && pwd)/drive_game.sh"
[ -n "${DISPLAY:-}" ] || fail "needs an X server (DISPLAY is not set); run the suite under xvfb-run"

make_scratch_dir gyrel-keyboard
mkdir -p "$tmp/data" "$tmp/home"
# No search tables built in the background (955 MB) should the game stay open longer.
printf '[setup]\nbackgroundTables=0\n' > "$tmp/data/wgyrel.ini"
cd "$tmp"
HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/home/config" GYREL_DATA_DIR="$tmp/data" "$game" > "$tmp/game.log" 2>&1 &
game_pid=$!
window=$(wait_for_game_window "$game_pid" 60) || { cat "$tmp/game.log" >&2; fail "the game window did not open"; }
# The pointer stays off the cube: every move below comes from the keyboard.
eval "$(xdotool getdisplaygeometry --shell)"
xdotool mousemove $((WIDTH - 1)) $((HEIGHT - 1))

# The scramble, set up from text typed into its box.
press "$window" ctrl+u
for _ in $(seq 1 40); do box=$(find_window '^Set up scramble$'); [ -n "$box" ] && break; sleep 0.25; done
[ -n "$box" ] || fail "Control+U opened no Set up scramble box"
xdotool windowfocus --sync "$box"
xdotool type --delay 40 "UF UR"
xdotool key Return
wait_for_title "$window" 'Set up a scramble of 2 turns' 10
[ "$(move_count "$window")" = 0 ] || fail "the move counter is not 0 after the set-up: $(title_of "$window")"

# The cursor shown and moved, then the direction keys turn what it marks (some of the four
# are no half turn of the facet it marks: the first that turns is taken back with U).
press "$window" shift+Up shift+Left
turned=
for key in Up Right Down Left; do
    press "$window" "$key"
    sleep 0.3
    if [ "$(move_count "$window")" = 1 ]; then turned=$key; break; fi
done
[ -n "$turned" ] || fail "no direction key turned the facet the cursor marks: $(title_of "$window")"
press "$window" u
wait_for_title "$window" '^wgyrel[^:]*: \(0/' 10

press "$window" w
for _ in $(seq 1 50); do [ -s gyrel.log ] && break; sleep 0.2; done
[ -s gyrel.log ] || fail "W did not save gyrel.log in the current directory"

# The solve, typed into the move entry: the scramble's turns again (half turns undo themselves).
press "$window" semicolon
xdotool type --delay 40 "UR UF"
xdotool key Return
wait_for_title "$window" '(Congratulations|Solved)' 10
stats="$tmp/data/gyrel.stats"
[ -s "$stats" ] || fail "the solve was not written to the statistics"
grep -Eq '^[0-9T:Z-]+ 2 [0-9]+ plain random-turns record$' "$stats" || fail "no counted solve line: $(cat "$stats")"
grep -qx '#+ set-up - UF UR' "$stats" || fail "no set-up detail line: $(cat "$stats")"

# Escape leaves the move entry; Q quits from the cube.
press "$window" Escape q
wait_for_exit "$game_pid" 30
game_pid=
[ "$exit_status" -eq 0 ] || { cat "$tmp/game.log" >&2; fail "the game exited with status $exit_status after Q"; }
echo "keyboard game passed"
