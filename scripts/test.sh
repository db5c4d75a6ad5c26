#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
bash scripts/check-format.sh

cmake --preset default
cmake --build --preset default
log=$(mktemp)
trap 'rm -f "$log"' EXIT
ctest --test-dir build --output-on-failure -j2 | tee "$log"

# The Debian package and what the desktop reads of it, the window's
# screenshots, the sanitizer build and the short fuzz runs.
bash scripts/check-package.sh build
bash scripts/check-screenshots.sh
bash scripts/check-robustness.sh

# Everything above stops the script on a failure, so reaching here means the
# whole suite passed.
total=$(sed -n 's/^.*tests passed, 0 tests failed out of \([0-9]*\).*$/\1/p' "$log")
echo "${total:-0} passed, 0 failed"
