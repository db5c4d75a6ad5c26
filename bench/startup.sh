#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Times the calculator's start-up beside a bare Qt window of the same size:
# `poteri --screenshot DIR` (window shown, first calculation, the three tabs
# grabbed to PNG, exit) against bench/bare_window (one empty 529 x 521 tab
# widget shown, grabbed, exit). The runs alternate, after one warm-up each;
# the medians of wall time and peak memory are printed with their ratio.
#
# usage: bench/startup.sh [RUNS]        (default 11)
# POTERI_BIN, BARE_BIN   the two programs (default build/app/poteri,
#                        build/bench/bare_window)
# STARTUP_DISPLAY        offscreen (default: Qt's offscreen platform) or xvfb
#                        (one virtual X display for all the runs)
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${1:-11}
poteri=${POTERI_BIN:-build/app/poteri}
bare=${BARE_BIN:-build/bench/bare_window}
display=${STARTUP_DISPLAY:-offscreen}

if [[ $display == xvfb && -z ${DISPLAY:-} ]]; then
  exec xvfb-run -a "$0" "$@"
fi
if [[ $display == offscreen ]]; then
  export QT_QPA_PLATFORM=offscreen
fi
for program in "$poteri" "$bare"; do
  [[ -x $program ]] || { echo "missing $program: build it first" >&2; exit 1; }
done

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# One run: wall time in milliseconds and peak resident memory in kilobytes.
measure() {
  local shots="$scratch/shots" start end
  rm -rf "$shots" && mkdir "$shots"
  start=$(date +%s%N)
  /usr/bin/time -f '%M' -o "$scratch/peak" "$1" --screenshot "$shots" >/dev/null 2>&1
  end=$(date +%s%N)
  echo "$(((end - start) / 1000000)) $(tail -n 1 "$scratch/peak")"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

measure "$poteri" >/dev/null
measure "$bare" >/dev/null
for ((i = 0; i < runs; i++)); do
  measure "$poteri" >>"$scratch/poteri"
  measure "$bare" >>"$scratch/bare"
done

poteri_ms=$(cut -d' ' -f1 "$scratch/poteri" | median)
poteri_kb=$(cut -d' ' -f2 "$scratch/poteri" | median)
bare_ms=$(cut -d' ' -f1 "$scratch/bare" | median)
bare_kb=$(cut -d' ' -f2 "$scratch/bare" | median)

echo "display: $display, $runs runs each, medians"
printf '%-12s %8s ms %8s kB\n' poteri "$poteri_ms" "$poteri_kb" bare_window "$bare_ms" "$bare_kb"
awk -v p="$poteri_ms" -v b="$bare_ms" -v pm="$poteri_kb" -v bm="$bare_kb" 'BEGIN {
  printf "start-up ratio %.2f (target 1.30 or less), peak memory ratio %.2f\n", p / b, pm / bm
}'
