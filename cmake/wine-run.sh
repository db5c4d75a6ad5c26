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
# No .NET nor HTML engine: a new prefix would offer to download them.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}

# One caller at a time starts the server; a server already running answers
# the others. A new server's first program starts Wine's services, which
# would keep its standard streams open for as long as the server lives: they
# are started here, apart, the prefix made first when it is new. What stays
# running keeps neither the lock nor the caller's streams.
(
  flock 9
  if wineserver --persistent=60 9>&-; then
    if [[ ! -f $WINEPREFIX/made ]]; then
      wineboot --init 9>&-
      touch "$WINEPREFIX/made"
    else
      wineboot 9>&-
    fi
  fi
) 9>"$WINEPREFIX.lock" </dev/null >/dev/null 2>&1

exec wine "$@"
