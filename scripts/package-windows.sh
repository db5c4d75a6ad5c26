#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Windows programs from the cross build and packs them as an
# installer (NSIS) and a portable zip, into build-windows/package/:
#   Poteri-VERSION-setup.exe, Poteri-VERSION-windows-x64.zip
# Installs what the cross build needs first; packs the window, poteri.exe,
# and the console program, poteri.com.
# Usage: scripts/package-windows.sh
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh windows
build=build-windows
cmake --preset windows >/dev/null
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")

nice cmake --build "$build" --target poteri_console poteri_window

# What is installed, as it lies in the program's folder.
package=$build/package
name=Poteri-$version
stage=$package/$name
rm -rf "$package"
mkdir -p "$stage/share/poteri"
cp "$build/win/bin/poteri.com" "$build/win/bin/poteri.exe" "$build/win/bin/about.html" \
  "$build/win/resources/poteri.ico" "$stage/"
# The build's debug information stays in the build tree.
for program in "$stage"/poteri.com "$stage"/poteri.exe; do
  [[ ! -f $program ]] || x86_64-w64-mingw32-strip "$program"
done
sed 's/$/\r/' LICENSE >"$stage/LICENSE.txt"
cp docs/lines.csv "$stage/lines.csv"
# Where the programs' help says the schema is: under share in the prefix.
cp schema/poteri-1.schema.json "$stage/share/poteri/"

# The installer's lists of files and folders, made from what is staged, so
# that the uninstaller removes exactly what was installed.
lists=$(mktemp -d)
trap 'rm -rf "$lists"' EXIT
windows_path() { tr / '\\' <<<"$1"; }
(
  cd "$stage"
  find . -mindepth 1 -type d | sed 's|^\./||' | sort | while read -r folder; do
    echo "CreateDirectory \"\$INSTDIR\\$(windows_path "$folder")\""
  done
  find . -type f | sed 's|^\./||' | sort | while read -r file; do
    echo "File \"/oname=$(windows_path "$file")\" \"$(realpath "$file")\""
  done
) >"$lists/files.nsh"
(
  cd "$stage"
  find . -type f | sed 's|^\./||' | sort | while read -r file; do
    echo "Delete \"\$INSTDIR\\$(windows_path "$file")\""
  done
  find . -mindepth 1 -type d | sed 's|^\./||' | sort -r | while read -r folder; do
    echo "RMDir \"\$INSTDIR\\$(windows_path "$folder")\""
  done
) >"$lists/unfiles.nsh"

size_kb=$(du -sk "$stage" | cut -f1)
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DSTAGE="$(realpath "$stage")" \
  -DFILES="$lists/files.nsh" -DUNFILES="$lists/unfiles.nsh" -DSIZE_KB="$size_kb" \
  -DOUTFILE="$(realpath "$package")/$name-setup.exe" win/installer/poteri.nsi

(cd "$package" && rm -f "$name-windows-x64.zip" && zip -qrX "$name-windows-x64.zip" "$name")

echo "package-windows: $package/$name-setup.exe and $package/$name-windows-x64.zip" \
  "(the window and the command line)"
