#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows programs under Wine on a virtual display: cross-builds them and
# the headless test programs, runs those (ctest in build-windows), compares
# the command line with the Linux build's on seeded random command lines and
# schedules, byte for byte, then packs the installer and the zip and checks
# that the installer installs, starts and uninstalls and that the zip runs.
# Each run has a Wine prefix of its own under build-windows, made once and
# removed at the end; Wine's server is started apart from the tests' pipes.
# Usage: scripts/check-windows.sh [build|tests]...
#   build: the cross build alone; tests: the rest, on a build made before;
#   both when none is named.
# POTERI_LINUX_PROGRAM  the Linux build's program the command line is
#                       compared with (default: build/app/poteri)
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-windows
stages=("$@")
((${#stages[@]} > 0)) || stages=(build tests)

step() {
  local started=$SECONDS
  "$@"
  echo "== windows: $* took $((SECONDS - started)) s" >&2
}

if [[ " ${stages[*]} " == *" build "* ]]; then
  cmake --preset windows >/dev/null
  step cmake --build --preset windows
fi
[[ " ${stages[*]} " == *" tests "* ]] || exit 0
linux=$(realpath "${POTERI_LINUX_PROGRAM:-build/app/poteri}")

export WINEDEBUG=-all
# No .NET nor HTML engine: a new prefix would offer to download them.
export WINEDLLOVERRIDES=mscoree,mshtml=
WINEPREFIX=$(mktemp -d "$PWD/$build/wine-run.XXXXXX")
export WINEPREFIX
display_file=$(mktemp)
xvfb=
cleanup() {
  wineserver -k 2>/dev/null || true
  [[ -z $xvfb ]] || kill "$xvfb" 2>/dev/null || true
  rm -rf "$WINEPREFIX" "$WINEPREFIX.lock" "$display_file"
}
trap cleanup EXIT

# A display of its own: Wine makes a console window, and the installer its
# pages, only on one.
Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3>"$display_file" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do
  [[ -s $display_file ]] && break
  sleep 0.1
done
export DISPLAY=:$(head -n1 "$display_file")

# The prefix, made once; the server and Wine's services then run for the
# whole check, apart from every pipe a test reads.
start_wine() {
  wineserver --persistent
  wineboot --init
  touch "$WINEPREFIX/made"
} </dev/null >/dev/null 2>&1
step start_wine

step ctest --test-dir "$build" -j2 --output-on-failure
step python3 tests/win/compare_command_line.py "$linux" "$build/win/bin/poteri.com" "$build"
step bash scripts/package-windows.sh >/dev/null
step python3 tests/win/installer_test.py "$build/package" "$linux"
