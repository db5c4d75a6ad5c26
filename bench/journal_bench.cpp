// SPDX-License-Identifier: GPL-3.0-or-later
// The journal of lines: a schedule of 1,000 and of 10,000 circuits read and
// computed whole, as opening its file does, and one cell's edit, which
// computes its circuit only.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/journal_schedule.h"
#include "schedule/journal.h"

namespace poteri {
namespace {

void OpenAndCompute(benchmark::State& state) {
  const int circuits = static_cast<int>(state.range(0));
  const std::string text = BenchSchedule(circuits);
  const Journal journal;
  for (auto _ : state) {
    TextSource source(text);
    benchmark::DoNotOptimize(journal.Read(source));
  }
  state.SetItemsProcessed(state.iterations() * circuits);
}
BENCHMARK(OpenAndCompute)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void EditOneCell(benchmark::State& state) {
  const int circuits = static_cast<int>(state.range(0));
  const std::string text = BenchSchedule(circuits);
  Journal journal;
  TextSource source(text);
  journal.Insert(0, journal.Read(source).circuits);
  const std::size_t length = 2;
  int step = 0;
  for (auto _ : state) {
    const std::size_t row = static_cast<std::size_t>(step * 7919 % circuits);
    journal.SetCells(row,
                     journal.Edited(journal.At(row).cells, length, std::to_string(10 + step % 90)));
    ++step;
  }
}
BENCHMARK(EditOneCell)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace poteri
