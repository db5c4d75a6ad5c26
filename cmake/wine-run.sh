#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a program of the Windows cross build under Wine, as the build's tests
# do: quietly, in the build tree's own Wine prefix (made on first use; or the
# one WINEPREFIX names), with the Wine server started apart from the caller,
# so that no pipe the caller reads stays open behind the program while the
# server lives on.
# Usage: cmake/wine-run.sh PROGRAM.exe [ARGUMENTS...]
set -euo pipefail

if [[ -z ${WINEPREFIX:-} ]]; then
  tree=$(cd "$(dirname "$1")" && pwd)
  while [[ $tree != / && ! -f $tree/CMakeCache.txt ]]; do tree=$(dirname "$tree"); done
  export WINEPREFIX=$tree/wine
fi
export WINEDEBUG=${WINEDEBUG:--all}

# One caller at a time makes the prefix; a server already running for it
# answers the others.
(
  flock 9
  wineserver --persistent=60 || true
  if [[ ! -f $WINEPREFIX/made ]]; then
    wineboot --init
    touch "$WINEPREFIX/made"
  fi
) 9>"$WINEPREFIX.lock" </dev/null >/dev/null 2>&1

exec wine "$@"
