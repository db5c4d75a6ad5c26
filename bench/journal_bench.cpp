// SPDX-License-Identifier: GPL-3.0-or-later
// The journal of lines: a schedule of 1,000 circuits read and computed whole,
// as opening its file does, and one cell's edit, which computes its circuit
// only.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "schedule/journal.h"

namespace poteri {
namespace {

constexpr int kCircuits = 1000;

// Circuits of both metals, one or three phases, every laying, 5 to 200 m and
// 0,5 to 30 kW, in a fixed order so that runs compare.
std::string Schedule(int circuits) {
  std::string text = "id,material,length,power,phases,laying\n";
  for (int i = 0; i < circuits; ++i) {
    text += "ЩР-" + std::to_string(i) + (i % 3 ? ",Медь," : ",Алюминий,") +
            std::to_string(5 + i * 37 % 196) + "," + std::to_string(500 + i * 997 % 29501) +
            (i % 2 ? ",3," : ",1,") + std::to_string(i % 12) + "\n";
  }
  return text;
}

void OpenAndCompute(benchmark::State& state) {
  const std::string text = Schedule(kCircuits);
  const Journal journal;
  for (auto _ : state) {
    TextSource source(text);
    benchmark::DoNotOptimize(journal.Read(source));
  }
  state.SetItemsProcessed(state.iterations() * kCircuits);
}
BENCHMARK(OpenAndCompute)->Unit(benchmark::kMillisecond);

void EditOneCell(benchmark::State& state) {
  const std::string text = Schedule(kCircuits);
  Journal journal;
  TextSource source(text);
  journal.Insert(0, journal.Read(source).circuits);
  const std::size_t length = 2;
  int step = 0;
  for (auto _ : state) {
    const std::size_t row = static_cast<std::size_t>(step % kCircuits);
    journal.SetCells(row,
                     journal.Edited(journal.At(row).cells, length, std::to_string(10 + step % 90)));
    ++step;
  }
}
BENCHMARK(EditOneCell)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace poteri
