#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages that building, running and testing Poteri need.
# Idempotent: when every package is already present it only checks and returns.
# Usage: scripts/setup.sh [build|windows]
#   build:   only what the program's own build and its window need, no test tools
#   windows: only what the Windows cross build, its installer and zip need
set -euo pipefail

# The program links the standard library, Qt 6 and libhyphen, whose Russian
# dictionary the sheet hyphenates by; the fonts are the window's.
build=(
  build-essential cmake ninja-build
  qt6-base-dev qt6-base-dev-tools libgl-dev qt6-translations-l10n
  libhyphen-dev hyphen-ru
  fonts-wine fonts-liberation fonts-dejavu-core fontconfig
)

# The tests, benchmarks, sanitizer and fuzz builds, the package and its checks,
# and the format and mutation checks.
tests=(
  pkg-config ccache lld clang-format
  libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev python3-jsonschema
  xvfb xauth
  at-spi2-core python3-pyatspi dbus-daemon dbus-bin dbus-x11 xdotool xclip openbox x11-utils x11-xkb-utils
  poppler-utils
  clang libclang-rt-14-dev
  time python3-pil
  dpkg-dev file lintian appstream desktop-file-utils help2man man-db groff-base bash-completion
)

# The Windows programs cross-built with mingw-w64 (its POSIX threads
# flavour) with their tests, built on GoogleTest's source; their icon, the
# installer and the portable zip. Wine runs them on this machine.
windows=(
  cmake ninja-build g++-mingw-w64-x86-64-posix googletest icoutils nsis zip
)
windows_tests=(
  wine wine64 xvfb xauth
)

case ${1:-} in
  build) packages=("${build[@]}") ;;
  windows) packages=("${windows[@]}") ;;
  *) packages=("${build[@]}" "${tests[@]}" "${windows[@]}" "${windows_tests[@]}") ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

# The second JSON Schema validator of the tests, ajv, comes from the npm
# registry, at the versions tests/cli/ajv/package-lock.json pins, into that
# folder alone; npm itself from Debian where the machine has none.
ajv_folder="$(cd "$(dirname "$0")/.." && pwd)/tests/cli/ajv"
install_ajv() {
  [[ ${1:-} != build && ! -f $ajv_folder/node_modules/ajv/package.json ]] || return 0
  npm ci --prefix "$ajv_folder" --no-audit --no-fund --loglevel=error >/dev/null
}
if [[ ${1:-} != build ]] && ! command -v npm >/dev/null; then
  missing+=(npm)
fi

if ((${#missing[@]} == 0)); then
  install_ajv "${1:-}"
  exit 0
fi

if [[ $(id -u) -ne 0 ]]; then
  SUDO=sudo
else
  SUDO=
fi
echo "Installing: ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get -o DPkg::Lock::Timeout=300 update -qq
$SUDO apt-get -o DPkg::Lock::Timeout=300 install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
install_ajv "${1:-}"
