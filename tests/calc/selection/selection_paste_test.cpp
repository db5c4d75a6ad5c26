// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "calc/description.h"
#include "tests/support/bad_texts.h"

namespace poteri::testing {
namespace {

using SelectionPaste = PasteTest;

// The start-up results, as the tab's own tests work them out: 1000 W at
// 220 V, cos 0,92, 100 m of copper at 35 °C, open wiring, 5 % allowed: 2,50
// mm².
TEST_P(SelectionPaste, EndsAsOneFreshCalculationOrInABox) {
  PasteAndCheck({"select",
                 {&TForm2::SechenieS, &TForm2::PoteriS, &TForm2::PoteriPS, &TForm2::RActivS,
                  &TForm2::NaprajenieNS},
                 {"2,50", "6,694", "3,043", "0,732", "213,306"}});
}

INSTANTIATE_TEST_SUITE_P(
    AnyInput, SelectionPaste,
    ::testing::Combine(
        ::testing::Values(PastedInput{&TForm2::DlinaS}, PastedInput{&TForm2::MoshnostS},
                          PastedInput{&TForm2::TokS, {{&TForm2::MoshnostTokS, 1}}},
                          PastedInput{&TForm2::KMoshnostS}, PastedInput{&TForm2::NaprajenieS},
                          PastedInput{&TForm2::DopPoteriS}, PastedInput{&TForm2::TemperaturaS}),
        ::testing::ValuesIn(kPastedTexts)),
    PasteCaseName);

}  // namespace
}  // namespace poteri::testing
