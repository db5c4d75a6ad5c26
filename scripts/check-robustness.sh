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
cmake --build "$prefix-asan" --target poteri_tests
ctest --test-dir "$prefix-asan" --output-on-failure -j2

echo "== fuzz build: $prefix-fuzz"
cmake --preset fuzz -B "$prefix-fuzz"
cmake --build "$prefix-fuzz" --target read_number_fuzzer form_actions_fuzzer csv_fuzzer arguments_fuzzer

# The corpus grows in a scratch folder; the committed seeds stay as they are.
# A finding stops the fuzzer with an error and leaves the input that caused
# it in $prefix-fuzz/. Two targets run at a time, one to a core, each for the
# whole budget.
fuzz() {
  local target=$1 corpus log status=0
  corpus=$(mktemp -d)
  log="$prefix-fuzz/$target.log"
  "$prefix-fuzz/fuzz/${target}_fuzzer" -max_total_time="$fuzz_seconds" -print_final_stats=1 \
    -artifact_prefix="$prefix-fuzz/" "$corpus" "fuzz/corpus/$target" >"$log" 2>&1 || status=$?
  rm -rf "$corpus"
  if ((status != 0)); then
    tail -n 60 "$log" >&2
    echo "fuzz target $target found a fault; the input is in $prefix-fuzz/" >&2
    return 1
  fi
  echo "fuzz target $target: $(sed -n 's/^stat::number_of_executed_units: *//p' "$log") executions in ${fuzz_seconds} s without a finding"
}
status=0
for pair in "form_actions csv" "arguments read_number"; do
  read -r first second <<<"$pair"
  fuzz "$first" &
  fuzz "$second" || status=1
  wait $! || status=1
done
exit $status
