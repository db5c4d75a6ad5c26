#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Times the calculation sheet of a schedule of N circuits (default 1000)
# beside the same schedule written as CSV, whole processes run in turn, A B
# A B ..., RUNS times each after one warm-up (needs /usr/bin/time and
# pdfinfo): the summary sheet, then the sheet with each circuit's working
# (--detail). Then the peak memory of N and of 4N circuits side by side, the
# summary's and the detailed sheet's, and the sheets' page counts and sizes.
# Each line gives the medians of wall and processor seconds and of the peak
# resident memory, and the median of the paired ratios A/B.
# Targets for 1,000 circuits: the summary within 1 s, the detailed sheet
# within 2 s and 100 MB, and 4,000 circuits within 10% of 1,000's peak.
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

# One run's wall and processor seconds and peak KiB, appended to FILE. A
# schedule with rows that give no figures ends with status 3.
timed() { # FILE COMMAND...
  local file=$1
  shift
  /usr/bin/time -o "$work/one" -f '%e %U %S %M' "$@" >/dev/null 2>/dev/null || true
  tail -n 1 "$work/one" >>"$file"
}

median() {
  sort -g | awk '{ v[NR] = $1 }
    END { print NR == 0 ? "-" : (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# The ratios of paired runs, A's figure over B's, from the runs' columns
# side by side (A's wall, user, system, peak, then B's); a run of B too
# short to time is left out.
ratios() { # A-EXPRESSION B-EXPRESSION
  paste "$work/a" "$work/b" |
    awk "{ a = $1; b = $2; if (b > 0) printf \"%.3f\\n\", a / b }" | median
}

# Runs A and B in turn and prints each one's medians and the ratios'.
pair() { # TITLE "A COMMAND" "B COMMAND"
  local title=$1 a=$2 b=$3 i
  : >"$work/a" && : >"$work/b"
  read -ra first <<<"$a"
  read -ra second <<<"$b"
  "${first[@]}" >/dev/null 2>&1 || true
  "${second[@]}" >/dev/null 2>&1 || true
  for ((i = 0; i < runs; i++)); do
    timed "$work/a" "${first[@]}"
    timed "$work/b" "${second[@]}"
  done
  echo "== $title"
  for side in a b; do
    printf '%s: wall %s s, processor %s s, peak %s MiB\n' "${side^^}" \
      "$(awk '{ print $1 }' "$work/$side" | median)" \
      "$(awk '{ print $2 + $3 }' "$work/$side" | median)" \
      "$(awk '{ printf "%.1f\n", $4 / 1024 }' "$work/$side" | median)"
  done
  printf 'A/B: wall %s, processor %s, peak %s\n' "$(ratios '$1' '$5')" \
    "$(ratios '$2 + $3' '$6 + $7')" "$(ratios '$4' '$8')"
}

csv="$poteri select --csv $work/lines.csv"
summary="$poteri select --csv $work/lines.csv --report $work/summary.pdf"
detail="$poteri select --csv $work/lines.csv --report $work/detail.pdf --detail"
longer="$poteri select --csv $work/more.csv --report $work/longer.pdf"
more="$poteri select --csv $work/more.csv --report $work/more.pdf --detail"

pair "summary sheet of $circuits circuits (A) against the CSV (B)" "$summary" "$csv"
pair "detailed sheet of $circuits circuits (A) against the CSV (B)" "$detail" "$csv"
pair "summary of $((circuits * 4)) circuits (A) against $circuits (B)" "$longer" "$summary"
pair "detailed sheet of $((circuits * 4)) circuits (A) against $circuits (B)" "$more" "$detail"

for pdf in summary detail longer more; do
  pages=$(pdfinfo "$work/$pdf.pdf" | awk '/^Pages:/ { print $2 }')
  echo "$pdf: $pages pages, $(stat -c %s "$work/$pdf.pdf") bytes"
done
