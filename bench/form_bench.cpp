// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>

#include "calc/tform2.h"

namespace poteri {
namespace {

// One keystroke into a tab's power field, through the key filter, the
// editing and the whole nested cascade of its derivation and calculation.
// Digits and backspaces alternate, so the text goes back and forth between
// two values that both calculate.
void Keystroke(benchmark::State& state, Field TForm2::*power) {
  TForm2 form;
  form.Activate();
  Field& field = form.*power;
  bool digit = true;
  for (auto _ : state) {
    form.TypeKey(field, digit ? U'5' : char32_t{8});
    digit = !digit;
  }
  benchmark::DoNotOptimize(form.PoteriDC.Text());
}
BENCHMARK_CAPTURE(Keystroke, DC, &TForm2::MoshnostDC);
BENCHMARK_CAPTURE(Keystroke, AC, &TForm2::MoshnostAC);
BENCHMARK_CAPTURE(Keystroke, Selection, &TForm2::MoshnostS);

// The window's first calculation: a form built in its initial state, then
// activated, which derives and calculates all three tabs.
void Activation(benchmark::State& state) {
  for (auto _ : state) {
    TForm2 form;
    form.Activate();
    benchmark::DoNotOptimize(form.SechenieS.Text());
  }
}
BENCHMARK(Activation);

// Building the form alone, to tell it apart from the calculation above.
void Construction(benchmark::State& state) {
  for (auto _ : state) {
    TForm2 form;
    benchmark::DoNotOptimize(form.DlinaDC.Text());
  }
}
BENCHMARK(Construction);

}  // namespace
}  // namespace poteri
