#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The whole test suite again under AddressSanitizer and
# UndefinedBehaviorSanitizer (GCC, the window included), then each fuzz target
# for a short, bounded time from its committed seeds (clang, libFuzzer).
#
# POTERI_BUILD_PREFIX  prefix of the two build folders (default: build, so
#                      build-asan and build-fuzz)
# POTERI_FUZZ_SECONDS  how long each fuzz target runs (default: 60)
set -euo pipefail
cd "$(dirname "$0")/.."

prefix=${POTERI_BUILD_PREFIX:-build}
fuzz_seconds=${POTERI_FUZZ_SECONDS:-60}

# Any report ends the program with an error; leaks are reported too, the
# window's included, since Qt under the offscreen platform leaks nothing.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

# The configurations are the presets of the same names (CMakePresets.json),
# each in the folder the prefix names.
echo "== sanitizer build: $prefix-asan"
cmake --preset asan -B "$prefix-asan"
cmake --build "$prefix-asan"
ctest --test-dir "$prefix-asan" --output-on-failure -j2

echo "== fuzz build: $prefix-fuzz"
cmake --preset fuzz -B "$prefix-fuzz"
cmake --build "$prefix-fuzz" --target read_number_fuzzer form_actions_fuzzer csv_fuzzer arguments_fuzzer

# The corpus grows in a scratch folder; the committed seeds stay as they are.
# A finding stops the fuzzer with an error and leaves the input that caused
# it in $prefix-fuzz/.
for target in read_number form_actions csv arguments; do
  corpus=$(mktemp -d)
  log="$prefix-fuzz/$target.log"
  if ! "$prefix-fuzz/fuzz/${target}_fuzzer" -max_total_time="$fuzz_seconds" -print_final_stats=1 \
    -artifact_prefix="$prefix-fuzz/" "$corpus" "fuzz/corpus/$target" >"$log" 2>&1; then
    tail -n 60 "$log" >&2
    echo "fuzz target $target found a fault; the input is in $prefix-fuzz/" >&2
    rm -rf "$corpus"
    exit 1
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  echo "fuzz target $target: $runs executions in ${fuzz_seconds} s without a finding"
  rm -rf "$corpus"
done
