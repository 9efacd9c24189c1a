#!/usr/bin/env bash
# The game as a distribution builds it: the release preset with the flags a Debian package
# build passes (dpkg-buildflags), checked with hardening-check (PIE, stack protector,
# _FORTIFY_SOURCE, RELRO, BIND_NOW) and for debug information as the compiler wrote it
# (a packager's tools refuse compressed sections); then `cpack -G DEB` and
# scripts/lintian.sh on the package. It builds only the program and the icons, in
# build/package, and installs the data set of another tree (default build/ci/Data).
#   scripts/package.sh [data folder]
set -euo pipefail
cd "$(dirname "$0")/.."
data=$(realpath "${1:-build/ci/Data}")
[[ -d $data ]] || { echo "package: no data set at $data" >&2; exit 1; }
tree=build/package
eval "$(dpkg-buildflags --export=sh)"
# CMake reads no CPPFLAGS: a package build passes them with the compiler's flags.
export CFLAGS="$CFLAGS $CPPFLAGS" CXXFLAGS="$CXXFLAGS $CPPFLAGS"
rm -rf "$tree/package"
# Debian's layout for a game: the program in /usr/games, its data in /usr/share/games.
cmake --preset release -B "$tree" -DFERROWNIB_BUILD_DATA=OFF -DFERROWNIB_PREBUILT_DATA="$data" \
    -DCMAKE_INSTALL_BINDIR=games -DFERROWNIB_INSTALL_DATADIR=share/games/ferrownib \
    -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON ${FERROWNIB_PACKAGE_CMAKE_ARGS:-} >"$tree.configure.log" 2>&1 ||
    { cat "$tree.configure.log"; exit 1; }
cmake --build "$tree" --target ferrownib icons -j "$(nproc)" >"$tree.build.log" 2>&1 ||
    { cat "$tree.build.log"; exit 1; }
# Control-flow protection is not asked of the program: Debian 12's own C start files carry no
# such marking, so no program linked on it is marked (its code is built for it all the same).
hardening-check --nocfprotection "$tree/ferrownib"
compressed='/\.debug_info/ { for (i = 1; i <= NF; i++) if ($i ~ /^[WAXMSILOGTCxoEyp]+$/ && $i ~ /C/) c = 1 } END { exit !c }'
if readelf -S --wide "$tree/ferrownib" | awk "$compressed"; then
    echo "package: the program's debug information is compressed" >&2
    exit 1
fi
readelf -S --wide "$tree/ferrownib" | grep -q '\.debug_info' ||
    { echo "package: the packager's -g gave no debug information" >&2; exit 1; }
(cd "$tree" && cpack -G DEB >cpack.log 2>&1) || { cat "$tree/cpack.log"; exit 1; }
bash scripts/lintian.sh "$tree"/package/ferrownib_*.deb
