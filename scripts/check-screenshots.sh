#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Opens the window on a virtual display, saves a screenshot of each tab and
# checks that each tab's screenshot committed in docs/screenshots is there at
# the window's size, as app/look/window_size.h gives it.
# The program is build/app/poteri unless POTERI_BIN names another.
set -euo pipefail
cd "$(dirname "$0")/.."

poteri=${POTERI_BIN:-build/app/poteri}
layout_constant() {
  sed -n "s/.*$1 = \([0-9]*\);/\1/p" app/look/window_size.h
}
width=$(layout_constant kClientWidth)
height=$(layout_constant kClientHeight)
shots=$(mktemp -d)
trap 'rm -rf "$shots"' EXIT

timeout 120 xvfb-run -a "$poteri" --screenshot "$shots"

# A PNG's width and height are the big-endian 32-bit numbers at bytes 16 to 23.
png_size() {
  od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%d %d", $1*16777216 + $2*65536 + $3*256 + $4, $5*16777216 + $6*65536 + $7*256 + $8 }'
}

status=0
names=()
for committed in docs/screenshots/*.png; do
  name=$(basename "$committed")
  # The Windows window's pictures are checked by scripts/check-windows-window.sh.
  [[ $name == windows-* ]] && continue
  names+=("$name")
  file="$shots/$name"
  if [[ ! -s $file ]]; then
    echo "screenshot $name is missing" >&2
    status=1
    continue
  fi
  size=$(png_size "$file")
  if [[ $size != "$width $height" ]]; then
    echo "screenshot $name is $size pixels, not $width $height" >&2
    status=1
  fi
done
if ((status == 0)); then
  echo "screenshots: ${names[*]} at $width x $height"
fi
exit $status
