// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "calc/description.h"
#include "tests/support/bad_texts.h"

namespace poteri::testing {
namespace {

using DcPaste = PasteTest;

// The start-up results, as the tab's own tests work them out: aluminium,
// 100 m of 2,5 mm² at 35 °C, one wire 0,028 · 100 / 2,5 · (15 · 0,0038 + 1)
// = 1,184 Ом; 50 W at 12 V lose 2 · 1,18384 · 50 / 12 = 9,865 V, 82,211 %.
TEST_P(DcPaste, EndsAsOneFreshCalculationOrInABox) {
  PasteAndCheck({"dc",
                 {&TForm2::PoteriDC, &TForm2::PoteriPDC, &TForm2::RActivDC, &TForm2::NaprajenieNDC},
                 {"9,865", "82,211", "1,184", "2,135"}});
}

// Each input with the modes that make it one: the diameter instead of the
// section, the current or the load's resistance instead of the power.
INSTANTIATE_TEST_SUITE_P(
    AnyInput, DcPaste,
    ::testing::Combine(
        ::testing::Values(PastedInput{&TForm2::DlinaDC}, PastedInput{&TForm2::SechenieDC},
                          PastedInput{&TForm2::DiametrDC, {{&TForm2::SD, 1}}},
                          PastedInput{&TForm2::MoshnostDC},
                          PastedInput{&TForm2::TokDC, {{&TForm2::MoshnostTokDC, 1}}},
                          PastedInput{&TForm2::Soprotivlenie, {{&TForm2::MoshnostTokDC, 2}}},
                          PastedInput{&TForm2::NaprajenieDC}, PastedInput{&TForm2::TemperaturaDC}),
        ::testing::ValuesIn(kPastedTexts)),
    PasteCaseName);

}  // namespace
}  // namespace poteri::testing
