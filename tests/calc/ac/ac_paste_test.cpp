// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "calc/description.h"
#include "tests/support/bad_texts.h"

namespace poteri::testing {
namespace {

class AcPaste : public StartedForm, public ::testing::WithParamInterface<PasteCase> {};

TEST_P(AcPaste, EndsInResultMessageOrBox) {
  const auto& [name, pasted] = GetParam();
  Field& field = form.*FieldNamed(name);
  if (&field == &form.TokAC)
    form.ChooseItem(form.MoshnostTokAC, 1);
  ASSERT_TRUE(platform.boxes.empty());

  form.EditText(field, pasted.text);

  EXPECT_EQ(field.Text(), pasted.text);
  ExpectEndsCleanly(
      pasted,
      {{&form.PoteriAC, &form.PoteriPAC, &form.RActivAC, &form.RMoshnostAC, &form.NaprajenieNAC},
       &form.OshibkaAC,
       {"Коэффициент мощности не может быть больше 1",
        "Для данного сечения в программе нет данных по удельному реактивному "
        "сопротивлению",
        "Максимальная мощность в данном случае, с учётом сопротивления кабеля не "
        "может превышать "}},
      platform.boxes);
}

INSTANTIATE_TEST_SUITE_P(AnyInput, AcPaste,
                         ::testing::Combine(::testing::Values("DlinaAC", "MoshnostAC", "TokAC",
                                                              "NaprajenieAC", "KMoshnostAC",
                                                              "TemperaturaAC"),
                                            ::testing::ValuesIn(kPastedTexts)),
                         PasteCaseName);

}  // namespace
}  // namespace poteri::testing
