#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Times the calculation sheet of a schedule of N circuits (default 1000)
# beside the same schedule written as CSV, whole processes paired by
# farm-bench: the summary sheet, then the sheet with each circuit's working
# (--detail). Then the peak memory of N and of 4N circuits side by side,
# the summary's and the detailed sheet's, and the sheets' page counts and
# sizes.
# Targets for 1,000 circuits: the summary within 1 s, the detailed sheet
# within 5 s and 100 MB, and 4,000 circuits within 10% of 1,000's peak.
#
# usage: bench/sheet.sh [CIRCUITS] [RUNS]
# POTERI_BIN   the program (default build/app/poteri)
set -euo pipefail
cd "$(dirname "$0")/.."

circuits=${1:-1000}
runs=${2:-5}
poteri=$(realpath "${POTERI_BIN:-build/app/poteri}")
[[ -x $poteri ]] || { echo "missing $poteri: build it first" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Circuits of both metals, one or three phases, every laying, 5 to 200 m and
# 0,5 to 30 kW, in a fixed order so that runs compare.
schedule() {
  awk -v n="$1" 'BEGIN {
    print "id,material,length,power,phases,laying"
    for (i = 0; i < n; i++)
      printf "\"Щ-%d, гр.%d\",%d,%d,%d,%d,%d\n", int(i / 10) + 1, i % 10 + 1, i % 2,
        5 + (i * 37) % 196, 500 + (i * 7919) % 29501, (i % 3 == 0) ? 3 : 1, i % 12
  }'
}
schedule "$circuits" >"$work/lines.csv"
schedule $((circuits * 4)) >"$work/more.csv"

# A command as farm-bench takes it after "--", and as one string for --vs.
quiet() { echo "exec $* >/dev/null 2>&1"; }
csv=$(quiet "$poteri" select --csv "$work/lines.csv")
summary=$(quiet "$poteri" select --csv "$work/lines.csv" --report "$work/summary.pdf")
detail=$(quiet "$poteri" select --csv "$work/lines.csv" --report "$work/detail.pdf" --detail)
more=$(quiet "$poteri" select --csv "$work/more.csv" --report "$work/more.pdf" --detail)
longer=$(quiet "$poteri" select --csv "$work/more.csv" --report "$work/longer.pdf")

echo "== summary sheet of $circuits circuits (A) against the CSV (B)"
farm-bench -n "$runs" --timeout 600 --vs "sh -c '$csv'" -- sh -c "$summary"
echo "== detailed sheet of $circuits circuits (A) against the CSV (B)"
farm-bench -n "$runs" --timeout 1200 --vs "sh -c '$csv'" -- sh -c "$detail"
echo "== summary of $((circuits * 4)) circuits (A) against $circuits (B)"
farm-bench -n "$runs" --timeout 1200 --vs "sh -c '$summary'" -- sh -c "$longer"
echo "== detailed sheet of $((circuits * 4)) circuits (A) against $circuits (B)"
farm-bench -n "$runs" --timeout 2400 --vs "sh -c '$detail'" -- sh -c "$more"

for pdf in summary detail longer more; do
  pages=$(pdfinfo "$work/$pdf.pdf" | awk '/^Pages:/ { print $2 }')
  echo "$pdf: $pages pages, $(stat -c %s "$work/$pdf.pdf") bytes"
done
