#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Times the calculation sheet of a schedule of N circuits (default 1000)
# beside the same schedule written as CSV: whole processes, wall time and
# peak memory, then the sheet's page count and size.
#
# usage: bench/sheet.sh [CIRCUITS]
# POTERI_BIN   the program (default build/app/poteri)
set -euo pipefail
cd "$(dirname "$0")/.."

circuits=${1:-1000}
poteri=${POTERI_BIN:-build/app/poteri}
[[ -x $poteri ]] || { echo "missing $poteri: build it first" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Circuits of both metals, one or three phases, every laying, 5 to 200 m and
# 0,5 to 30 kW, in a fixed order so that runs compare.
awk -v n="$circuits" 'BEGIN {
  print "id,material,length,power,phases,laying"
  for (i = 0; i < n; i++)
    printf "\"Щ-%d, гр.%d\",%d,%d,%d,%d,%d\n", int(i / 10) + 1, i % 10 + 1, i % 2,
      5 + (i * 37) % 196, 500 + (i * 7919) % 29501, (i % 3 == 0) ? 3 : 1, i % 12
}' >"$work/lines.csv"

measure() {
  /usr/bin/time -f '%e s, %M KB' "$@" 2>&1 >/dev/null | tail -1
}
echo "CSV:   $(measure "$poteri" select --csv "$work/lines.csv")"
echo "sheet: $(measure "$poteri" select --csv "$work/lines.csv" --report "$work/lines.pdf")"
pages=$(pdfinfo "$work/lines.pdf" | awk '/^Pages:/ { print $2 }')
echo "sheet: $pages pages, $(stat -c %s "$work/lines.pdf") bytes"
