#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Gyrel need.
# Idempotent: when every package is present it only checks and returns.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-multimedia-dev libqt6opengl6-dev qt6-charts-dev
  libgl-dev libglu1-mesa-dev libgl1-mesa-dri mesa-utils
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  xvfb xauth x11-utils imagemagick xdotool git
  fonts-dejavu-core
  # the release checks: the second compiler, the package tools and validators
  clang dpkg-dev file lintian appstream desktop-file-utils man-db
  # the fast linker of the project's own builds (GYREL_LINKER)
  mold
  # libFuzzer for the fuzz targets
  libclang-rt-14-dev
)

# One query for the whole list: CI runs this from five stages, and a query a package took
# about 4 s a call on a busy machine against 0.2 s.
declare -A installed=()
while read -r name want ok state; do
  if [ "$want $ok $state" = "install ok installed" ]; then installed[$name]=1; fi
done < <(dpkg-query -W -f='${Package} ${Status}\n' "${packages[@]}" 2>/dev/null || true)
missing=()
for p in "${packages[@]}"; do
  [ -n "${installed[$p]:-}" ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

run_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
run_root apt-get update -q
run_root apt-get install -y -q --no-install-recommends "${missing[@]}"
