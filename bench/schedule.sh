#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A cable schedule on the command line, whole processes: the throughput of a
# schedule of ROWS circuits (default 100000) read from a file, then the peak
# memory of a 1 MB and a 1 GB schedule side by side, each made as it is read
# from standard input, so the big one never touches the disk.
#
# usage: bench/schedule.sh [ROWS]
# POTERI_BIN   the program (default build/app/poteri)
# SCHEDULE_BIG the size of the big schedule in bytes (default 1 GiB)
set -euo pipefail
cd "$(dirname "$0")/.."

rows=${1:-100000}
poteri=${POTERI_BIN:-build/app/poteri}
big=${SCHEDULE_BIG:-1073741824}
[[ -x $poteri ]] || { echo "missing $poteri: build it first" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Circuits of both metals, one or three phases, every laying, 5 to 200 m and
# 0,5 to 30 kW, in a fixed order so that runs compare; each id padded with
# PAD letters. Stops after ROWS rows or once BYTES bytes are written, and
# leaves the count of rows and bytes in the file COUNTS.
generate() { # ROWS BYTES PAD COUNTS
  awk -v n="$1" -v limit="$2" -v pad="$3" -v counts="$4" 'BEGIN {
    filler = sprintf("%" pad "s", ""); gsub(/ /, "x", filler)
    line = "id,material,length,power,phases,laying"
    print line; bytes = length(line) + 1
    for (i = 0; i < n && bytes < limit; i++) {
      line = sprintf("\"Щ-%d, гр.%d%s\",%d,%d,%d,%d,%d", int(i / 10) + 1, i % 10 + 1, filler,
        i % 2, 5 + (i * 37) % 196, 500 + (i * 7919) % 29501, (i % 3 == 0) ? 3 : 1, i % 12)
      print line; bytes += length(line) + 1
    }
    print i, bytes > counts
  }'
}

# Wall and processor seconds and peak memory of the program alone.
timed() { # TIMES COMMAND...
  local times=$1
  shift
  # A schedule with rows that give no figures ends with status 3.
  /usr/bin/time -o "$times" -f '%e %U %S %M' "$@" >/dev/null 2>"$work/notes" || true
}

generate "$rows" 1e18 0 "$work/counts" >"$work/rows.csv"
timed "$work/times" "$poteri" select --csv "$work/rows.csv"
read -r wall user sys peak < <(tail -n 1 "$work/times")
awk -v rows="$rows" -v wall="$wall" -v user="$user" -v sys="$sys" -v peak="$peak" 'BEGIN {
  cpu = user + sys
  printf "%d rows: %.2f s wall, %.2f s processor, %.0f rows/s of processor time, peak %.1f MiB\n",
    rows, wall, cpu, rows / cpu, peak / 1024 }'

for size in 1048576 "$big"; do
  generate 1e18 "$size" 1000 "$work/counts" |
    timed "$work/times" "$poteri" select --csv -
  read -r made bytes <"$work/counts"
  read -r wall user sys peak < <(tail -n 1 "$work/times")
  awk -v made="$made" -v bytes="$bytes" -v wall="$wall" -v peak="$peak" 'BEGIN {
    printf "%.0f MB schedule (%d rows): peak %.1f MiB, %.1f s\n", bytes / 1048576, made,
      peak / 1024, wall }'
done
