// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <ostream>

#include "calc/description.h"
#include "calc/tform2.h"

namespace poteri {
namespace {

// Choosing the radio item that is already chosen must run nothing. The form
// once took a radio group's empty text for a change of choice and ran the
// click handler, so a phase click reset a voltage typed by hand.
struct RadioGroup {
  Member group;
};

void PrintTo(const RadioGroup& radio, std::ostream* out) {
  *out << NameOf(radio.group);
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

INSTANTIATE_TEST_SUITE_P(
    EveryRadioGroup, ChoosingTheChosenItem,
    testing::Values(RadioGroup{&TForm2::SD}, RadioGroup{&TForm2::MoshnostTokDC},
                    RadioGroup{&TForm2::MoshnostTokAC}, RadioGroup{&TForm2::FazaAC},
                    RadioGroup{&TForm2::MoshnostTokS}, RadioGroup{&TForm2::FazaS}),
    [](const testing::TestParamInfo<RadioGroup>& info) { return NameOf(info.param.group); });

}  // namespace
}  // namespace poteri
