// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <ostream>

#include "calc/tform2.h"

namespace poteri {
namespace {

// Choosing the radio item that is already chosen must run nothing. The form
// once took a radio group's empty text for a change of choice and ran the
// click handler, so a phase click reset a voltage typed by hand.
struct RadioGroup {
  const char* name;
  Field TForm2::*group;
};

void PrintTo(const RadioGroup& radio, std::ostream* out) {
  *out << radio.name;
}

class ChoosingTheChosenItem : public testing::TestWithParam<RadioGroup> {};

TEST_P(ChoosingTheChosenItem, ChangesNothing) {
  TForm2 form;
  form.Activate();
  form.EditText(form.NaprajenieAC, "230");
  form.EditText(form.NaprajenieS, "230");
  int changes = 0;
  form.SetObserver([&](const Field&, Property) { ++changes; });

  Field& group = form.*GetParam().group;
  form.ChooseItem(group, group.ItemIndex());

  EXPECT_EQ(changes, 0);
  EXPECT_EQ(form.NaprajenieAC.Text(), "230");
  EXPECT_EQ(form.NaprajenieS.Text(), "230");
}

INSTANTIATE_TEST_SUITE_P(EveryRadioGroup, ChoosingTheChosenItem,
                         testing::Values(RadioGroup{"SD", &TForm2::SD},
                                         RadioGroup{"MoshnostTokDC", &TForm2::MoshnostTokDC},
                                         RadioGroup{"MoshnostTokAC", &TForm2::MoshnostTokAC},
                                         RadioGroup{"FazaAC", &TForm2::FazaAC},
                                         RadioGroup{"MoshnostTokS", &TForm2::MoshnostTokS},
                                         RadioGroup{"FazaS", &TForm2::FazaS}),
                         [](const testing::TestParamInfo<RadioGroup>& info) {
                           return info.param.name;
                         });

}  // namespace
}  // namespace poteri
