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

step bash scripts/setup.sh
step bash scripts/check-format.sh

step cmake --preset default
step cmake --build --preset default
log=$(mktemp)
trap 'rm -f "$log"' EXIT
started=$SECONDS
ctest --test-dir build --output-on-failure -j2 | tee "$log"
echo "== ctest took $((SECONDS - started)) s" >&2

# The Debian package and what the desktop reads of it, the window's
# screenshots, the sanitizer build and the short fuzz runs.
step bash scripts/check-package.sh build
step bash scripts/check-screenshots.sh
step bash scripts/check-robustness.sh

# Everything above stops the script on a failure, so reaching here means the
# whole suite passed.
total=$(sed -n 's/^.*tests passed, 0 tests failed out of \([0-9]*\).*$/\1/p' "$log")
echo "${total:-0} passed, 0 failed in $SECONDS s"
