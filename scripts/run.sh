#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds the calculator and starts its window.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh build

cmake --preset program
cmake --build --preset program

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "No display found: run the window under a virtual one, e.g." >&2
  echo "  xvfb-run -a build/app/poteri" >&2
  exit 1
fi
exec build/app/poteri "$@"
