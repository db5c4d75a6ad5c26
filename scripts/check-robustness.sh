#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The whole test suite again under AddressSanitizer and
# UndefinedBehaviorSanitizer (GCC, the window included), then each fuzz target
# for a short, bounded time from its committed seeds (clang, libFuzzer).
#
# usage: scripts/check-robustness.sh [STAGE...]
# The stages, each after those before it, all four when none is named:
#   sanitizer-build  sanitizer-tests  fuzz-build  fuzz
# POTERI_BUILD_PREFIX  prefix of the two build folders (default: build, so
#                      build-asan and build-fuzz)
# POTERI_FUZZ_SECONDS  how long every fuzz target runs (default: each its own
#                      time, below)
set -euo pipefail
cd "$(dirname "$0")/.."

prefix=${POTERI_BUILD_PREFIX:-build}

# Seconds each fuzz target runs, two at a time, one to a core, in these
# pairs. The time goes where findings have come from: the form's actions and
# the CSV reader have each given an input now kept in
# tests/robustness/inputs/; the reading rule and the arguments, run at a
# million inputs every few seconds, never have.
fuzz_pairs=(
  "form_actions 50 csv 50"
  "arguments 10 read_number 10"
)

# Any report ends the program with an error; leaks are reported too, the
# window's included, since Qt under the offscreen platform leaks nothing.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tests/robustness/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

# The configurations are the presets of the same names (CMakePresets.json),
# each in the folder the prefix names.
sanitizer_build() {
  echo "== sanitizer build: $prefix-asan"
  cmake --preset asan -B "$prefix-asan"
  cmake --build "$prefix-asan" --target poteri_tests
}

sanitizer_tests() {
  POTERI_WAIT_SCALE=3 ctest --test-dir "$prefix-asan" --output-on-failure -j2
}

fuzz_build() {
  echo "== fuzz build: $prefix-fuzz"
  cmake --preset fuzz -B "$prefix-fuzz"
  cmake --build "$prefix-fuzz" --target read_number_fuzzer form_actions_fuzzer csv_fuzzer arguments_fuzzer
}

# The corpus grows in a scratch folder; the committed seeds stay as they are.
# A finding stops the fuzzer with an error and leaves the input that caused
# it in $prefix-fuzz/.
fuzz_one() { # TARGET SECONDS
  local target=$1 seconds=${POTERI_FUZZ_SECONDS:-$2} corpus log status=0
  corpus=$(mktemp -d)
  log="$prefix-fuzz/$target.log"
  "$prefix-fuzz/fuzz/${target}_fuzzer" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$prefix-fuzz/" "$corpus" "fuzz/corpus/$target" >"$log" 2>&1 || status=$?
  rm -rf "$corpus"
  if ((status != 0)); then
    tail -n 60 "$log" >&2
    echo "fuzz target $target found a fault; the input is in $prefix-fuzz/" >&2
    return 1
  fi
  echo "fuzz target $target: $(sed -n 's/^stat::number_of_executed_units: *//p' "$log") executions in $seconds s without a finding"
}

fuzz() {
  local pair first first_seconds second second_seconds status=0
  for pair in "${fuzz_pairs[@]}"; do
    read -r first first_seconds second second_seconds <<<"$pair"
    fuzz_one "$first" "$first_seconds" &
    fuzz_one "$second" "$second_seconds" || status=1
    wait $! || status=1
  done
  return $status
}

stages=("$@")
((${#stages[@]})) || stages=(sanitizer-build sanitizer-tests fuzz-build fuzz)
for stage in "${stages[@]}"; do
  case $stage in
    sanitizer-build) sanitizer_build ;;
    sanitizer-tests) sanitizer_tests ;;
    fuzz-build) fuzz_build ;;
    fuzz) fuzz ;;
    *)
      echo "check-robustness: no stage '$stage'" >&2
      exit 2
      ;;
  esac
done
