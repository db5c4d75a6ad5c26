#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Puts the licence's SPDX line at the top of every tracked C++, CMake, shell
# and Python file that lacks one, after a "#!" line and a Python coding line.
# Idempotent: a file that has the line in its first three lines is left alone.
# Files under folders whose names start with "." are not the program's.
# With --check it changes nothing, lists the files that lack the line and
# fails if there is any.
set -euo pipefail
cd "$(dirname "$0")/.."

readonly licence="SPDX-License-Identifier: GPL-3.0-or-later"
check=false
[[ ${1-} == --check ]] && check=true

# The comment that starts a line in the file, or nothing for a file that is
# not source.
comment_of() {
  case $1 in
    *.cpp | *.cc | *.cxx | *.h | *.hh | *.hpp) echo "//" ;;
    CMakeLists.txt | */CMakeLists.txt | *.cmake | *.sh | *.bash | *.py | *.bash-completion) echo "#" ;;
    *)
      if head -n1 -- "$1" | grep -qE '^#!.*\b(sh|bash|python3?)\b'; then
        echo "#"
      fi
      ;;
  esac
}

missing=0
while IFS= read -r -d '' file; do
  [[ -f $file && ! -L $file && $file != .* && $file != */.* ]] || continue
  comment=$(comment_of "$file")
  [[ -n $comment ]] || continue
  head -n3 -- "$file" | grep -q "SPDX-License-Identifier" && continue
  missing=$((missing + 1))
  if $check; then
    echo "$file"
    continue
  fi
  # Lines that must stay first: the interpreter, then a Python coding line.
  keep=0
  if head -n1 -- "$file" | grep -q '^#!'; then
    keep=1
    sed -n 2p -- "$file" | grep -qE '^#.*coding[:=]' && keep=2
  fi
  text=$(mktemp)
  {
    head -n "$keep" -- "$file"
    echo "$comment $licence"
    tail -n "+$((keep + 1))" -- "$file"
  } >"$text"
  # Written through the existing file, so its mode stays.
  cat "$text" >"$file"
  rm -f "$text"
done < <(git ls-files -z)

if $check; then
  ((missing == 0)) || {
    echo "spdx: $missing file(s) lack the SPDX line" >&2
    exit 1
  }
elif ((missing > 0)); then
  echo "spdx: added the SPDX line to $missing file(s)"
fi
