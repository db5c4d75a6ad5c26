// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "calc/tabs.h"
#include "tests/support/form_driver.h"

namespace poteri::testing {
namespace {

struct FilledField {
  Member field;
  std::string text;
};

void PrintTo(const FilledField& f, std::ostream* os) {
  *os << NameOf(f.field);
}

class Activation : public ::testing::TestWithParam<FilledField> {
 protected:
  void SetUp() override { form.SetPlatform(&platform); }

  RecordingPlatform platform;
  TForm2 form;
};

TEST_P(Activation, FillsFieldThatStartsEmpty) {
  const Field& field = form.*GetParam().field;
  EXPECT_EQ(field.Text(), "");
  form.Activate();
  EXPECT_EQ(field.Text(), GetParam().text);
}

// Derived inputs and results of the three tabs after the first calculation
// from the initial texts, as the fields show them.
// clang-format off
const FilledField kFilledAtStartUp[] = {
    {&TForm2::DiametrDC, "1,784"},
    {&TForm2::TokDC, "4,16667"},
    {&TForm2::Soprotivlenie, "0,51232"},
    {&TForm2::RActivDC, "1,184"},
    {&TForm2::PoteriDC, "9,865"},
    {&TForm2::PoteriPDC, "82,211"},
    {&TForm2::NaprajenieNDC, "2,135"},
    {&TForm2::TokAC, "4,94071"},
    {&TForm2::PoteriAC, "33,332"},
    {&TForm2::PoteriPAC, "15,151"},
    {&TForm2::RActivAC, "3,661"},
    {&TForm2::RMoshnostAC, "425,998"},
    {&TForm2::NaprajenieNAC, "186,668"},
    {&TForm2::TokS, "4,94071"},
    {&TForm2::SechenieS, "2,50"},
    {&TForm2::PoteriS, "6,694"},
    {&TForm2::PoteriPS, "3,043"},
    {&TForm2::RActivS, "0,732"},
    {&TForm2::NaprajenieNS, "213,306"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(StartUp, Activation, ::testing::ValuesIn(kFilledAtStartUp),
                         [](const auto& info) { return NameOf(info.param.field); });

TEST_F(Activation, HidesEveryMemoAndKeepsItsPlaceholder) {
  const std::pair<const Field*, std::string> memos[] = {
      {&form.OshibkaDC, "OshibkaDC"}, {&form.OshibkaAC, "OshibkaАC"}, {&form.OshibkaS, "OshibkaS"}};
  for (const auto& [memo, placeholder] : memos) {
    EXPECT_EQ(Shown(*memo), std::vector<std::string>{placeholder}) << memo->Name();
  }
  form.Activate();
  for (const auto& [memo, placeholder] : memos) {
    EXPECT_FALSE(memo->Visible()) << memo->Name();
    EXPECT_EQ(memo->Lines(), std::vector<std::string>{placeholder}) << memo->Name();
  }
  EXPECT_TRUE(platform.boxes.empty());
}

TEST_F(Activation, CalculatesDcThenAcThenSelection) {
  std::vector<const Field*> written;
  form.SetObserver([&](const Field& field, Property what) {
    if (what == Property::Text)
      written.push_back(&field);
  });
  form.Activate();

  const auto first = [&](Member field) {
    return std::find(written.begin(), written.end(), &(form.*field)) - written.begin();
  };
  EXPECT_LT(first(&TForm2::NaprajenieNDC), first(&TForm2::TokAC));
  EXPECT_LT(first(&TForm2::NaprajenieNAC), first(&TForm2::TokS));
  EXPECT_LT(first(&TForm2::NaprajenieNS), static_cast<long>(written.size()));
}

// A recalculation now would fail on the temperature and show a box; a second
// activation must not run one.
TEST_F(Activation, SecondActivationRunsNothing) {
  form.Activate();
  form.EditText(form.TemperaturaAC, "x");
  ASSERT_EQ(platform.boxes.size(), 1u);

  int changes = 0;
  form.SetObserver([&](const Field&, Property) { ++changes; });
  form.Activate();

  EXPECT_EQ(changes, 0);
  EXPECT_EQ(platform.boxes.size(), 1u);
}

// An initial text the reading rule refuses stops the DC tab's calculation
// where it is first read, after the diameter, and the activation with it.
TEST_F(Activation, FailureEndsActivation) {
  form.NaprajenieDC.InitText("12=");
  form.Activate();
  EXPECT_EQ(platform.boxes, (std::vector<std::string>{NotANumberBox("12="), NotANumberBox("12=")}));
  EXPECT_EQ(form.DiametrDC.Text(), "1,784");
  EXPECT_EQ(form.PoteriAC.Text(), "") << "the AC tab is not reached";
  EXPECT_TRUE(form.OshibkaAC.Visible());
}

// An error in the DC tab's first calculation ends the activation before the
// other two tabs are calculated.
TEST_F(Activation, ErrorInFirstTabLeavesOtherTabsAsBuilt) {
  form.EditText(form.SechenieDC, "x");
  platform.boxes.clear();
  const auto before = Snapshot(form);

  form.Activate();

  EXPECT_EQ(platform.boxes, std::vector<std::string>{NotANumberBox("x")});
  const auto after = Snapshot(form);
  const Tab& dc = *FindTab("dc");
  std::set<const Field*> onDcTab = {&(form.*dc.memo)};
  for (Member field : dc.fields) onDcTab.insert(&(form.*field));
  for (const auto& [field, state] : before) {
    if (!onDcTab.contains(field)) {
      EXPECT_TRUE(after.at(field) == state) << field->Name() << " changed";
    }
  }
}

}  // namespace
}  // namespace poteri::testing
