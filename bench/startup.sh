#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Times the calculator's start-up beside a bare Qt window of the same size,
# in one of two measures:
#   screenshots  (default) `poteri --screenshot DIR` (window shown, first
#                calculation, the three tabs grabbed to PNG, exit) against
#                bench/bare_window (one empty 529 x 521 tab widget with three
#                pages, shown, each page grabbed, exit);
#   first-frame  both started plainly with POTERI_FIRST_FRAME=exit, so that
#                each ends as soon as its window's first frame is painted:
#                what a user waits for before the window shows.
# The runs alternate, after one warm-up each; the medians of wall time, CPU
# time (user and system; steadier than wall time on a shared machine) and
# peak memory are printed with their ratios.
#
# usage: bench/startup.sh [--first-frame] [RUNS]     (default 11 runs)
# POTERI_BIN, BARE_BIN   the two programs (default build/app/poteri,
#                        build/bench/bare_window)
# STARTUP_DISPLAY        offscreen (default: Qt's offscreen platform) or xvfb
#                        (one virtual X display for all the runs)
set -euo pipefail
cd "$(dirname "$0")/.."
arguments=("$@")

measure_kind=screenshots
if [[ ${1:-} == --first-frame ]]; then
  measure_kind=first-frame
  shift
fi
runs=${1:-11}
poteri=${POTERI_BIN:-build/app/poteri}
bare=${BARE_BIN:-build/bench/bare_window}
display=${STARTUP_DISPLAY:-offscreen}

if [[ $display == xvfb && -z ${DISPLAY:-} ]]; then
  exec xvfb-run -a "$0" "${arguments[@]}"
fi
if [[ $display == offscreen ]]; then
  export QT_QPA_PLATFORM=offscreen
fi
for program in "$poteri" "$bare"; do
  [[ -x $program ]] || { echo "missing $program: build it first" >&2; exit 1; }
done

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The command line of one run of a program.
run_of() {
  if [[ $measure_kind == first-frame ]]; then
    echo env POTERI_FIRST_FRAME=exit "$1"
  else
    echo "$1" --screenshot "$scratch/shots"
  fi
}

# One run: wall time in milliseconds, peak resident memory in kilobytes and
# CPU time in milliseconds, the last two from the kernel's account of the
# child to the microsecond (a timing tool that prints hundredths of a second
# rounds away a tenth of a start-up).
measure() {
  rm -rf "$scratch/shots" && mkdir "$scratch/shots"
  # shellcheck disable=SC2046
  python3 - $(run_of "$1") <<'EOF'
import os
import subprocess
import sys
import time

start = time.perf_counter()
child = subprocess.Popen(sys.argv[1:], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
_, _, usage = os.wait4(child.pid, 0)
wall = (time.perf_counter() - start) * 1000
print(f"{wall:.1f} {usage.ru_maxrss} {(usage.ru_utime + usage.ru_stime) * 1000:.1f}")
EOF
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
poteri_cpu=$(cut -d' ' -f3 "$scratch/poteri" | median)
bare_cpu=$(cut -d' ' -f3 "$scratch/bare" | median)
# The ratio of each pair of runs, taken next to each other, holds better than
# the ratio of the medians when the machine's speed drifts.
ratio_ms=$(paste -d' ' "$scratch/poteri" "$scratch/bare" | awk '{ print $1 / $4 }' | median)
ratio_cpu=$(paste -d' ' "$scratch/poteri" "$scratch/bare" | awk '{ print $3 / ($6 > 0 ? $6 : 1) }' | median)

echo "measure: $measure_kind, display: $display, $runs runs each, medians"
printf '%-12s %8s ms wall %8s ms CPU %8s kB\n' poteri "$poteri_ms" "$poteri_cpu" "$poteri_kb" \
  bare_window "$bare_ms" "$bare_cpu" "$bare_kb"
awk -v r="$ratio_ms" -v c="$ratio_cpu" -v pm="$poteri_kb" -v bm="$bare_kb" 'BEGIN {
  printf "wall time ratio %.2f (median of pairs; target 1.30 or less), CPU time ratio %.2f, peak memory ratio %.2f (target 1.20 or less)\n", r, c, pm / bm
}'
