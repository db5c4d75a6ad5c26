#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build
ctest --test-dir build --output-on-failure

# The window's screenshots, the sanitizer build and the short fuzz runs.
for extra in scripts/check-screenshots.sh scripts/check-robustness.sh; do
  if [[ -f $extra ]]; then
    bash "$extra"
  fi
done
