#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Drives the Windows window under Wine, on a virtual display of its own, from
# a test program that types, pastes, chooses and clicks as a user does and
# compares the window with the headless form after every action; then checks
# the layout at 150 % and 200 % and saves a picture of each page at each
# density. Builds both with the cross build first (build-windows).
#
#   scripts/check-windows-window.sh [PICTURES_FOLDER]
#
# The pictures (windows-dc.png, windows-144-dc.png, ...) go to the folder
# given, or to build-windows/window-pictures. POTERI_WINDOW_SEED,
# POTERI_WINDOW_SEQUENCES and POTERI_WINDOW_ACTIONS change the random
# sequences played.
set -euo pipefail
cd "$(dirname "$0")/.."

tree=build-windows
for tool in wine wineboot wineserver winepath Xvfb; do
  if ! command -v "$tool" >/dev/null; then
    echo "$tool is missing: run scripts/setup.sh windows" >&2
    exit 2
  fi
done
if [[ ! -f $tree/CMakeCache.txt ]]; then
  cmake --preset windows >/dev/null
fi
nice -n 10 cmake --build "$tree" -j2 --target poteri_window window_driver >/dev/null

pictures=${1:-$tree/window-pictures}
mkdir -p "$pictures"
pictures=$(cd "$pictures" && pwd)
work=$(mktemp -d "$PWD/$tree/window-test.XXXXXX")
display_pid=
cleanup() {
  WINEPREFIX=$work/prefix wineserver -k 2>/dev/null || true
  [[ -n $display_pid ]] && kill "$display_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# A display of its own, large enough for the window at 200 %.
Xvfb -displayfd 3 -screen 0 1400x1300x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
display_pid=$!
for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.1; done
export DISPLAY=:$(cat "$work/display")
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wineboot --init >/dev/null 2>&1

bin=$(cd "$tree/win/bin" && pwd)
driver=$(cd "$tree/tests/win/window" && pwd)/window_driver.exe
program=$(winepath -w "$bin/poteri.exe")
opened=$(winepath -w "$work/opened.txt")
shots=$(winepath -w "$work")
driver_path=$(winepath -w "$driver")

# The prefix as the tests need it: every window inside one Wine desktop, so
# that Wine draws the frames it shows; no sound (a box's sound would wait for
# a sound server); Times New Roman as its metric twin; the shell opening an
# HTML page with the test program, which says which page it was asked to
# open; and the screen's density.
density() { # DPI
  local hex
  hex=$(printf '%08x' "$1")
  cat <<REG
[HKEY_CURRENT_USER\\Control Panel\\Desktop]
"LogPixels"=dword:$hex

[HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Hardware Profiles\\Current\\Software\\Fonts]
"LogPixels"=dword:$hex
REG
}
registry() { # DPI
  {
    echo "Windows Registry Editor Version 5.00"
    echo
    cat <<REG
[HKEY_CURRENT_USER\\Software\\Wine\\Explorer]
"Desktop"="Default"

[HKEY_CURRENT_USER\\Software\\Wine\\Explorer\\Desktops]
"Default"="1300x1200"

[HKEY_CURRENT_USER\\Software\\Wine\\Drivers]
"Audio"=""

[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]
"Times New Roman"="Liberation Serif"

[HKEY_CLASSES_ROOT\\.html]
@="poteri.test.page"

[HKEY_CLASSES_ROOT\\poteri.test.page\\shell\\open\\command]
@="\\"${driver_path//\\/\\\\}\\" --opened \\"${opened//\\/\\\\}\\" \\"%1\\""

REG
    density "$1"
  } >"$work/settings.reg"
  wine regedit /S "$(winepath -w "$work/settings.reg")" >/dev/null 2>&1
  wineserver -w
}

# Wine's services keep the standard streams they were started with: the test
# program's output goes to a file, never to a pipe waited on.
run() { # LOG ARGUMENTS...
  local log=$1 status=0
  shift
  timeout 1200 wine "$driver" --program "$program" --shots "$shots" --opened "$opened" "$@" \
    >"$log" 2>&1 </dev/null || status=$?
  cat "$log"
  return $status
}

status=0
registry 96
run "$work/window.log" --seed "${POTERI_WINDOW_SEED:-19}" \
  --sequences "${POTERI_WINDOW_SEQUENCES:-24}" --actions "${POTERI_WINDOW_ACTIONS:-15}" || status=1
for dpi in 144 192; do
  wineserver -k
  registry "$dpi"
  run "$work/window-$dpi.log" --dpi "$dpi" || status=1
done

# The pictures, as PNG.
/usr/bin/python3 - "$work" "$pictures" <<'PY'
import pathlib, sys
from PIL import Image
source, target = map(pathlib.Path, sys.argv[1:3])
for picture in sorted(source.glob("windows-*.bmp")):
    Image.open(picture).save(target / (picture.stem + ".png"), optimize=True)
PY
# Each picture the README shows is made.
for committed in docs/screenshots/windows-*.png; do
  [[ -e $committed ]] || continue
  if [[ ! -s $pictures/$(basename "$committed") ]]; then
    echo "the picture $(basename "$committed") was not made" >&2
    status=1
  fi
done
echo "window pictures: $pictures"
exit $status
