#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds everything and runs every test, saying how
# long each step took.
set -euo pipefail
cd "$(dirname "$0")/.."

step() {
  local started=$SECONDS
  "$@"
  echo "== $* took $((SECONDS - started)) s" >&2
}

# The window's tests spend most of their time waiting for the window, so the
# next build runs beside them, niced so that the tests keep their pace and
# take the processor first. Its output is kept and shown if it fails; it runs
# in a process group of its own, ended with the script.
declare -A pids logs starts
background() { # NAME COMMAND...
  local name=$1
  shift
  logs[$name]=$(mktemp)
  starts[$name]=$SECONDS
  setsid nice -n 19 "$@" >"${logs[$name]}" 2>&1 &
  pids[$name]=$!
}
finish() { # NAME
  local name=$1 status=0
  wait "${pids[$name]}" || status=$?
  unset "pids[$name]"
  if ((status != 0)); then
    tail -n 80 "${logs[$name]}" >&2
    echo "== $name failed (status $status)" >&2
    exit "$status"
  fi
  echo "== $name took $((SECONDS - starts[$name])) s, beside the tests" >&2
}
log=$(mktemp)
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill -- "-$pid" 2>/dev/null || true; done
  rm -f "$log" "${logs[@]}"
}
trap cleanup EXIT

step bash scripts/setup.sh
step bash scripts/check-format.sh
step bash scripts/spdx.sh --check

step cmake --preset default
step cmake --build --preset default

background "sanitizer build" bash scripts/check-robustness.sh sanitizer-build
background "windows build" bash scripts/check-windows.sh build
started=$SECONDS
ctest --test-dir build --output-on-failure -j2 | tee "$log"
echo "== ctest took $((SECONDS - started)) s" >&2

# The Debian package and what the desktop reads of it, the window's
# screenshots, the suite under the sanitizers and the short fuzz runs, then
# the Windows programs.
step bash scripts/check-package.sh build
step bash scripts/check-screenshots.sh
finish "sanitizer build"
background "fuzz build" bash scripts/check-robustness.sh fuzz-build
step bash scripts/check-robustness.sh sanitizer-tests
finish "fuzz build"
step bash scripts/check-robustness.sh fuzz

# The Windows programs under Wine: their tests, the command line against the
# Linux build's, the installer and the zip; then the window, driven as a user
# drives it and compared with the headless form.
finish "windows build"
step bash scripts/check-windows.sh tests
step bash scripts/check-windows-window.sh

# Everything above stops the script on a failure, so reaching here means the
# whole suite passed.
total=$(sed -n 's/^.*tests passed, 0 tests failed out of \([0-9]*\).*$/\1/p' "$log")
echo "${total:-0} passed, 0 failed in $SECONDS s"
