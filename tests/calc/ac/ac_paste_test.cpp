// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "calc/description.h"
#include "tests/support/bad_texts.h"

namespace poteri::testing {
namespace {

using AcPaste = PasteTest;

// The start-up results, as the tab's own tests work them out: copper,
// 0,50 mm², 100 m, 35 °C, 1000 W, 220 V, cos 0,92.
TEST_P(AcPaste, EndsAsOneFreshCalculationOrInABox) {
  PasteAndCheck({"ac",
                 {&TForm2::PoteriAC, &TForm2::PoteriPAC, &TForm2::RActivAC, &TForm2::RMoshnostAC,
                  &TForm2::NaprajenieNAC},
                 {"33,332", "15,151", "3,661", "425,998", "186,668"}});
}

INSTANTIATE_TEST_SUITE_P(
    AnyInput, AcPaste,
    ::testing::Combine(::testing::Values(PastedInput{&TForm2::DlinaAC},
                                         PastedInput{&TForm2::MoshnostAC},
                                         PastedInput{&TForm2::TokAC, {{&TForm2::MoshnostTokAC, 1}}},
                                         PastedInput{&TForm2::NaprajenieAC},
                                         PastedInput{&TForm2::KMoshnostAC},
                                         PastedInput{&TForm2::TemperaturaAC}),
                       ::testing::ValuesIn(kPastedTexts)),
    PasteCaseName);

}  // namespace
}  // namespace poteri::testing
