#!/usr/bin/env bash
# Makes the Debian package as a distribution would: a Release build with the default
# options (no -Werror), without tests or benchmarks, the programs in /usr/games as Debian
# wants for games, then "cpack -G DEB".
# Usage: package.sh [BUILD_DIR]   (default build-package/); the .deb is left there.
# CXX chooses the compiler (default: the system's c++). Unless CXXFLAGS is set, Debian's
# hardening flags (dpkg-buildflags) are used, as a Debian package build would.
# A build folder keeps the flags of its first configuration.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${CXXFLAGS:-}" ] && command -v dpkg-buildflags >/dev/null; then
    eval "$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"
    export CXXFLAGS="$CPPFLAGS $CXXFLAGS"  # CMake reads no CPPFLAGS
fi
build=${1:-build-package}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DCMAKE_INSTALL_BINDIR=games >/dev/null
cmake --build "$build" -j"$(nproc)"
(cd "$build" && rm -f gyrel_*.deb && cpack -G DEB >/dev/null)
ls "$build"/gyrel_*.deb
