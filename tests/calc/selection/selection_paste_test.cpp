// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "calc/description.h"
#include "tests/support/bad_texts.h"

namespace poteri::testing {
namespace {

class SelectionPaste : public StartedForm, public ::testing::WithParamInterface<PasteCase> {};

TEST_P(SelectionPaste, EndsInResultMessageOrBox) {
  const auto& [name, pasted] = GetParam();
  Field& field = form.*FieldNamed(name);
  if (&field == &form.TokS)
    form.ChooseItem(form.MoshnostTokS, 1);
  ASSERT_TRUE(platform.boxes.empty());

  form.EditText(field, pasted.text);

  EXPECT_EQ(field.Text(), pasted.text);
  ExpectEndsCleanly(
      pasted,
      {{&form.SechenieS, &form.PoteriS, &form.PoteriPS, &form.RActivS, &form.NaprajenieNS},
       &form.OshibkaS,
       {"Коэффициент мощности не может быть больше 1",
        "Допустимые потери напряжения не могут быть более 100%",
        "Необходимо сечение кабеля более 120 кв.мм"}},
      platform.boxes);
}

INSTANTIATE_TEST_SUITE_P(AnyInput, SelectionPaste,
                         ::testing::Combine(::testing::Values("DlinaS", "MoshnostS", "TokS",
                                                              "KMoshnostS", "NaprajenieS",
                                                              "DopPoteriS", "TemperaturaS"),
                                            ::testing::ValuesIn(kPastedTexts)),
                         PasteCaseName);

}  // namespace
}  // namespace poteri::testing
