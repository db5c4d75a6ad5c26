#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The command line's cost per run: poteri, which links no Qt, beside the
# window program poteri-window running the same command with Qt loaded (as
# every command ran before the two were apart). For each command: the
# instructions of one run (callgrind; the same on a loaded machine), then
# wall, processor and peak memory of whole runs in turn (farm-bench, or
# hyperfine where farm-bench is missing), and whether the two printed the
# same bytes. Target: poteri within 1.5 times the 2.5 M instructions of
# cli::Main linked alone.
#
# usage: bench/cli.sh [RUNS]        (default 21)
# POTERI_BIN, WINDOW_BIN   the two programs (default build/app/poteri,
#                          build/app/poteri-window)
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${1:-21}
poteri=$(realpath "${POTERI_BIN:-build/app/poteri}")
window=$(realpath "${WINDOW_BIN:-build/app/poteri-window}")
for program in "$poteri" "$window"; do
  [[ -x $program ]] || { echo "missing $program: build it first" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The first 1,000 rows of a schedule of every kind of circuit.
awk 'BEGIN {
  print "id,material,length,power,phases,laying"
  for (i = 0; i < 1000; i++)
    printf "\"Щ-%d, гр.%d\",%d,%d,%d,%d,%d\n", int(i / 10) + 1, i % 10 + 1, i % 2,
      5 + (i * 37) % 196, 500 + (i * 7919) % 29501, (i % 3 == 0) ? 3 : 1, i % 12
}' >"$work/lines.csv"

instructions() { # PROGRAM ARGS...
  valgrind --tool=callgrind --callgrind-out-file="$work/callgrind" "$@" 2>&1 >/dev/null |
    awk '/Collected/ { printf "%.2f M", $4 / 1e6 }'
}

compare() { # TITLE ARGS...
  local title=$1
  shift
  echo "== $title: poteri $*"
  "$poteri" "$@" >"$work/a.out" 2>"$work/a.err" || true
  "$window" "$@" >"$work/b.out" 2>"$work/b.err" || true
  if cmp -s "$work/a.out" "$work/b.out" && cmp -s "$work/a.err" "$work/b.err"; then
    echo "output: identical ($(wc -c <"$work/a.out") bytes)"
  else
    echo "output: DIFFERENT"
  fi
  echo "instructions: poteri $(instructions "$poteri" "$@"), poteri-window $(instructions "$window" "$@")"
  if command -v farm-bench >/dev/null; then
    farm-bench -n "$runs" --vs "$window $*" -- "$poteri" "$@" 2>&1 | grep -E "exit|wall s|cpu s|peak MiB|A/B (cpu|wall)" | sed "s/^/  /"
  else
    hyperfine -N -w 3 -r "$runs" "$poteri $*" "$window $*" 2>&1 | sed 's/^/  /'
  fi
}

compare "one calculation" select --material 0 --power 10000 --phases 3 --laying 8
compare "one calculation as JSON, with its working" dc --json --explain
compare "a schedule of 1,000 circuits" select --csv "$work/lines.csv"
