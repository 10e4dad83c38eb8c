#!/usr/bin/env bash
# The release checks CI runs after the test suite (whose build, scripts/build.sh, is the g++
# Release build, with warnings as errors): the package made by a clang++ Release build with
# the default options passes lintian, its AppStream metadata and desktop entry validate, it
# installs with apt, the installed game starts under a virtual X server and quits with
# status 0 on Q, and "apt remove" leaves none of its files behind. Needs root (or sudo) for
# apt. Run scripts/deps.sh first.
set -euo pipefail
cd "$(dirname "$0")/.."
source tests/install/drive_game.sh
run_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}
step() { echo "== $* ($SECONDS s)"; }
make_scratch_dir gyrel-package

step "clang++ Release build and package"
deb=$(CXX=clang++ scripts/package.sh build-package | tail -n 1)
[ -f "$deb" ] || fail "no package made"
echo "$deb"

step "lintian"
# Every tag allowed here is explained in docs/packaging.md.
lintian --fail-on error,warning --suppress-tags-from-file scripts/lintian-explained.tags "$deb"

step "AppStream metadata and desktop entry"
dpkg-deb -x "$deb" "$tmp/root"
metainfo=("$tmp"/root/usr/share/metainfo/*.metainfo.xml)
[ -f "${metainfo[0]}" ] || fail "the package has no AppStream metadata"
appstreamcli validate --no-net "${metainfo[0]}"
grep -q '<launchable type="desktop-id">wgyrel.desktop</launchable>' "${metainfo[0]}" ||
    fail "the metadata does not name the desktop entry"
desktop-file-validate "$tmp/root/usr/share/applications/wgyrel.desktop"

step "apt install"
package_files=$(dpkg-deb -c "$deb" | awk '{print $6}' | sed 's#^\./#/#')
if dpkg-query -W -f='${Status}' gyrel 2>/dev/null | grep -q 'install ok installed'; then
    run_root apt-get remove -y -q gyrel >/dev/null
fi
run_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "./$deb" >"$tmp/apt.log" 2>&1 ||
    { cat "$tmp/apt.log"; fail "apt install of $deb failed"; }
installed() { dpkg-query -W -f='${Status}' gyrel 2>/dev/null | grep -q 'install ok installed'; }
installed || fail "gyrel is not installed after apt install"
man -w 6 wgyrel >/dev/null && man -w 6 gyrel-solve >/dev/null || fail "the manual pages are not found by man"
/usr/games/gyrel-solve --help >/dev/null || fail "the installed gyrel-solve --help failed"

step "the installed game under a virtual X server"
mkdir -p "$tmp/data" "$tmp/work"
# No search tables built in the background in the caller's cache, however long it runs.
printf '[setup]\nbackgroundTables=0\n' > "$tmp/data/wgyrel.ini"
cat > "$tmp/play.sh" <<'PLAY'
source "$1/tests/install/drive_game.sh"
cd "$2/work"
GYREL_DATA_DIR="$2/data" /usr/games/wgyrel > "$2/game.out" 2> "$2/game.err" &
game_pid=$!
window=$(wait_for_game_window "$game_pid" 60) || { cat "$2/game.err"; fail "the installed game opened no window"; }
press "$window" q
wait_for_exit "$game_pid" 30
[ "$exit_status" -eq 0 ] || { cat "$2/game.err"; fail "the installed game exited with status $exit_status after Q"; }
echo "the installed game started and quit with status 0"
PLAY
xvfb-run -a -s "-screen 0 1280x1024x24" bash "$tmp/play.sh" "$PWD" "$tmp"

step "apt remove"
run_root env DEBIAN_FRONTEND=noninteractive apt-get remove -y -q gyrel >"$tmp/apt.log" 2>&1 ||
    { cat "$tmp/apt.log"; fail "apt remove gyrel failed"; }
installed && fail "gyrel is still installed after apt remove"
left=0
while IFS= read -r path; do
    [ -z "$path" ] && continue
    if [ -f "$path" ] || [ -L "$path" ]; then
        echo "left behind: $path" >&2
        left=1
    elif [ -d "$path" ] && ! dpkg -S "${path%/}" >/dev/null 2>&1 && [ -z "$(ls -A "$path")" ]; then
        echo "left behind: empty folder $path" >&2
        left=1
    fi
done <<<"$package_files"
[ "$left" -eq 0 ] || fail "apt remove left files of the package behind"
step "package checks passed"
