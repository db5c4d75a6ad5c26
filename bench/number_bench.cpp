// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>

#include <array>
#include <string_view>

#include "form/number.h"

namespace poteri {
namespace {

// Texts the handlers read most: initial inputs, a derived current and a
// table cell.
constexpr std::array<std::string_view, 4> kTexts = {"100,00", "0,92", "4,94071", "0,000133"};

void ReadingRule(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ReadNumber(kTexts[i++ % kTexts.size()]));
  }
}
BENCHMARK(ReadingRule);

// Values the handlers write, with their k: a loss, a percentage, a derived
// current and one small enough for the scientific form.
struct Written {
  double value;
  int k;
};
constexpr std::array<Written, 4> kValues = {
    {{9.86533333, 3}, {82.2111111, 3}, {4.16666667, 5}, {0.000049, 5}}};

void WritingRule(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) {
    const Written& w = kValues[i++ % kValues.size()];
    benchmark::DoNotOptimize(WriteNumber(Real(Ext(w.value)), w.k));
  }
}
BENCHMARK(WritingRule);

}  // namespace
}  // namespace poteri
