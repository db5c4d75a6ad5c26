// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "calc/description.h"
#include "tests/support/bad_texts.h"

namespace poteri::testing {
namespace {

using AcPaste = PasteTest;

// TokAC takes typing only while MoshnostTokAC is at item 1, and the first two arguments name that
// pair. The third message stops just before the limit because that number changes with the input:
// 7000 W on the start-up line ends it with 6599,657 Вт.
TEST_P(AcPaste, EndsInResultMessageOrBox) {
  PasteAndExpectEndsCleanly(
      &TForm2::TokAC, &TForm2::MoshnostTokAC,
      {{&form.PoteriAC, &form.PoteriPAC, &form.RActivAC, &form.RMoshnostAC, &form.NaprajenieNAC},
       &form.OshibkaAC,
       {"Коэффициент мощности не может быть больше 1",
        "Для данного сечения в программе нет данных по удельному реактивному "
        "сопротивлению",
        "Максимальная мощность в данном случае, с учётом сопротивления кабеля не "
        "может превышать "}});
}

// Combine pairs each of the six input fields with each pasted text, so one more entry in
// kPastedTexts adds six cases, and one more field adds a case per text.
INSTANTIATE_TEST_SUITE_P(AnyInput, AcPaste,
                         ::testing::Combine(::testing::Values(&TForm2::DlinaAC, &TForm2::MoshnostAC,
                                                              &TForm2::TokAC, &TForm2::NaprajenieAC,
                                                              &TForm2::KMoshnostAC,
                                                              &TForm2::TemperaturaAC),
                                            ::testing::ValuesIn(kPastedTexts)),
                         PasteCaseName);

}  // namespace
}  // namespace poteri::testing
