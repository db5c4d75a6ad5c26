#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package from a built tree and checks it as Debian and the
# desktop do: lintian, the AppStream metainfo, the desktop entry, the manual
# page, the JSON Schema, the bash completion, and `cmake --install` with
# `man poteri`.
# Usage: scripts/check-package.sh [BUILD_DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
export LC_ALL=C.UTF-8

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "check-package: $*" >&2
  exit 1
}

cmake --build "$build" --target poteri poteri_documents >/dev/null
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/deb" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack failed"; }
deb=$(echo "$work"/deb/poteri_*.deb)
root=$work/root
dpkg-deb -x "$deb" "$root"

# lintian: no error and no warning; informational tags are shown.
status=0
report=$(lintian --fail-on error,warning --display-info "$deb" 2>&1) || status=$?
grep -v 'running with root privileges' <<<"$report" || true
((status == 0)) || fail "lintian reports errors or warnings"
# Its hardening notes are informational, but the program is built hardened.
! grep -q ' hardening-' <<<"$report" || fail "lintian finds the program built without hardening"

# The tree check also finds the desktop entry the metainfo launches.
appstreamcli validate --no-net "$root/usr/share/metainfo/org.example.poteri.metainfo.xml" >/dev/null ||
  fail "the metainfo does not validate"
appstreamcli validate-tree --no-net "$root" >/dev/null || fail "the installed tree does not validate"
desktop-file-validate "$root/usr/share/applications/org.example.poteri.desktop" ||
  fail "the desktop entry does not validate"

# The version and the release date agree in the program, the changelog and
# the metainfo.
poteri=$root/usr/bin/poteri
version=$("$poteri" --version | sed -n '1s/^poteri //p')
changelog=$(zcat "$root/usr/share/doc/poteri/changelog.gz")
[[ $(dpkg-parsechangelog -l - -S Version <<<"$changelog") == "$version" ]] ||
  fail "the changelog's version is not $version"
released=$(date -u -d "$(dpkg-parsechangelog -l - -S Date <<<"$changelog")" +%F)
grep -q "<release version=\"$version\" date=\"$released\"" \
  "$root/usr/share/metainfo/org.example.poteri.metainfo.xml" ||
  fail "the metainfo has no release $version of $released"

# The About page that the credit line opens lies in ../share/poteri from the
# program's folder, where the program looks for it, and names this version;
# no file offers an address on a site that does not exist.
grep -q "Версия $version\." "$root/usr/share/poteri/about.html" ||
  fail "the About page is missing or does not name version $version"
placeholders=$(grep -rIlE 'https?://[^"<> ]*example\.(org|com|net)' "$root" || true)
[[ -z $placeholders ]] || fail "placeholder addresses in: $placeholders"

# The JSON Schema that the help names is installed where it says, and is
# JSON.
schema=$root/usr/share/poteri/poteri-1.schema.json
python3 -m json.tool "$schema" >/dev/null || fail "the JSON Schema is missing or is not JSON"
"$poteri" select --help | tr -s ' \n' ' ' | grep -q 'poteri/poteri-1.schema.json under /usr/share' ||
  fail "the help does not name the JSON Schema"

# The manual page renders without a warning and names every option of every
# subcommand, as the program's help does.
page=$root/usr/share/man/man1/poteri.1.gz
warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
[[ -z $warnings ]] || fail "man warns: $warnings"
text=$(MANWIDTH=80 man -l "$page" 2>/dev/null)
for section in NAME SYNOPSIS DESCRIPTION OPTIONS "POTERI DC" "POTERI AC" "POTERI SELECT" \
  "CSV SCHEDULE" "EXIT STATUS" FILES EXAMPLES COPYRIGHT; do
  grep -qx "$section" <<<"$text" || fail "the manual page has no section $section"
done
while read -r command _; do
  [[ $command == -* ]] && continue
  while read -r option _; do
    grep -qE "^ +(-[a-z], )?$option( |$)" <<<"$text" || fail "the manual page lacks $command $option"
  done < <("$poteri" --complete "$command")
done < <("$poteri" --complete)

# `cmake --install` puts the page where man finds it.
cmake --install "$build" --prefix "$work/prefix" >/dev/null
MANPATH=$work/prefix/share/man MANWIDTH=80 man --warnings poteri 2>&1 >/dev/null | grep . &&
  fail "man poteri finds no page, or warns"

# Completion: the candidates bash is given for the line typed so far.
source /usr/share/bash-completion/bash_completion
source "$root/usr/share/bash-completion/completions/poteri"
[[ $(complete -p poteri) == "complete -F _poteri poteri" ]] || fail "complete -p: $(complete -p poteri)"
PATH=$root/usr/bin:$PATH
candidates() {
  local line=$1
  # Readline splits the line at blanks that are not escaped and around "=".
  local split=${line//\\ /$'\x01'}
  read -ra COMP_WORDS <<<"${split//=/ = }"
  COMP_WORDS=("${COMP_WORDS[@]//$'\x01'/\\ }")
  [[ $line == *' ' ]] && COMP_WORDS+=('')
  COMP_LINE=$line
  COMP_POINT=${#line}
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _poteri poteri "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
  ((${#COMPREPLY[@]} == 0)) || printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort
}
expect() {
  local got
  got=$(candidates "$1")
  [[ $got == "$2" ]] || fail "completing '$1' gives [${got//$'\n'/|}], not [${2//$'\n'/|}]"
}
mkdir "$work/files" "$work/files/shots"
touch "$work/files/lines.csv"
cd "$work/files"
expect "poteri sel" "select"
expect "poteri li" "lines.csv"
expect "poteri --" $'--help\n--screenshot\n--version'
expect "poteri --screenshot " "shots"
expect "poteri select --la" "--laying"
expect "poteri ac --" $'--author\n--checker\n--cos\n--csv\n--current\n--detail\n--explain\n--help\n--json\n--length\n--line\n--material\n--object\n--phases\n--power\n--report\n--section\n--temperature\n--voltage'
expect "poteri select --laying Откр" "Открытая проводка"
expect "poteri select --laying=Гр.\\ прокладка\\ в\\ коробах,\\ 1" \
  $'Гр. прокладка в коробах, 1-4 кабеля\nГр. прокладка в коробах, 10-11 кабелей\nГр. прокладка в коробах, 12-14 кабелей\nГр. прокладка в коробах, 15-18 кабелей'
expect "poteri dc --material Ме" $'Медь\nМельхиор МН10\nМельхиор МН20\nМельхиор МН30\nМельхиор МН45'
expect "poteri dc --material мЕ" $'Медь\nМельхиор МН10\nМельхиор МН20\nМельхиор МН30\nМельхиор МН45'
expect "poteri select --laying откр" "Открытая проводка"
expect "poteri ac --phases " $'1\n2\n3'
expect "poteri ac --section 1" $'1,00\n1,50\n10,00\n120,00\n150,00\n16,00\n185,00'
expect "poteri select --csv " $'-\nlines.csv\nshots'
expect "poteri dc --report " $'-\nlines.csv\nshots'
expect "poteri select --length " ""
expect "poteri cable --" ""

echo "package: $(basename "$deb") lintian-clean; metainfo, desktop entry, manual page and completion checked"
