#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every C++ file under version control follows the committed .clang-format;
# a file that does not is named with the lines clang-format would change.
set -euo pipefail
cd "$(dirname "$0")/.."

# The files under version control, or every one in a tree copied without git.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  files=$(git ls-files '*.cpp' '*.h')
else
  files=$(find . -path './build*' -prune -o \( -name '*.cpp' -o -name '*.h' \) -print)
fi
xargs clang-format --dry-run -Werror <<<"$files"
echo "format: $(wc -l <<<"$files") C++ files follow .clang-format"
