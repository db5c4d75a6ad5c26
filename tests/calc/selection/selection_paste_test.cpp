// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "calc/description.h"
#include "tests/support/bad_texts.h"

namespace poteri::testing {
namespace {

using SelectionPaste = PasteTest;

// TokS can be edited only while MoshnostTokS is at 1, so both are handed over. The three messages
// are those this tab can show and must match its texts exactly.
TEST_P(SelectionPaste, EndsInResultMessageOrBox) {
  PasteAndExpectEndsCleanly(
      &TForm2::TokS, &TForm2::MoshnostTokS,
      {{&form.SechenieS, &form.PoteriS, &form.PoteriPS, &form.RActivS, &form.NaprajenieNS},
       &form.OshibkaS,
       {"Коэффициент мощности не может быть больше 1",
        "Допустимые потери напряжения не могут быть более 100%",
        "Необходимо сечение кабеля более 120 кв.мм"}});
}

// Combine pairs every input field with every text, so one more text in kPastedTexts adds seven
// tests. A new input field is covered only once it is listed here.
INSTANTIATE_TEST_SUITE_P(
    AnyInput, SelectionPaste,
    ::testing::Combine(::testing::Values(&TForm2::DlinaS, &TForm2::MoshnostS, &TForm2::TokS,
                                         &TForm2::KMoshnostS, &TForm2::NaprajenieS,
                                         &TForm2::DopPoteriS, &TForm2::TemperaturaS),
                       ::testing::ValuesIn(kPastedTexts)),
    PasteCaseName);

}  // namespace
}  // namespace poteri::testing
