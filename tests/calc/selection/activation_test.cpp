// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "calc/description.h"
#include "tests/support/form_driver.h"

namespace poteri::testing {
namespace {

// Checks what the first activation of a new form does: it fills the derived inputs and results of
// the three tabs, hides the message memos and calculates the tabs in a fixed order. It also checks
// that a second activation does nothing and that an error in the first tab stops the rest. The
// fixture connects a recording platform but leaves the activation to the tests, so that they can
// look at the form as built or spoil an input first.
struct FilledField {
  std::string name;
  std::string text;
};

// GoogleTest finds this by the argument's type and prints the row by its name instead of as raw
// bytes.
void PrintTo(const FilledField& f, std::ostream* os) {
  *os << f.name;
}

// The TEST_F tests below share this fixture but have no row, so they must not call GetParam.
class Activation : public ::testing::TestWithParam<FilledField> {
 protected:
  void SetUp() override { form.SetPlatform(&platform); }

  // Declared before the form, so it is destroyed after the form that points to it.
  RecordingPlatform platform;
  TForm2 form;
};

TEST_P(Activation, FillsFieldThatStartsEmpty) {
  const Field& field = form.*FieldNamed(GetParam().name);
  // Without this check a text already there when the form was built would pass as filled by the
  // activation.
  EXPECT_EQ(field.Text(), "");
  form.Activate();
  EXPECT_EQ(field.Text(), GetParam().text);
}

// Derived inputs and results of the three tabs after the first calculation
// from the initial texts, as the fields show them.
// clang-format off
const FilledField kFilledAtStartUp[] = {
    {"DiametrDC", "1,784"},
    {"TokDC", "4,16667"},
    {"Soprotivlenie", "0,51232"},
    {"RActivDC", "1,184"},
    {"PoteriDC", "9,865"},
    {"PoteriPDC", "82,211"},
    {"NaprajenieNDC", "2,135"},
    {"TokAC", "4,94071"},
    {"PoteriAC", "33,332"},
    {"PoteriPAC", "15,151"},
    {"RActivAC", "3,661"},
    {"RMoshnostAC", "425,998"},
    {"NaprajenieNAC", "186,668"},
    {"TokS", "4,94071"},
    {"SechenieS", "2,50"},
    {"PoteriS", "6,694"},
    {"PoteriPS", "3,043"},
    {"RActivS", "0,732"},
    {"NaprajenieNS", "213,306"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(StartUp, Activation, ::testing::ValuesIn(kFilledAtStartUp),
                         [](const auto& info) { return info.param.name; });

TEST_F(Activation, HidesEveryMemoAndKeepsItsPlaceholder) {
  const std::pair<const Field*, std::string> memos[] = {
      {&form.OshibkaDC, "OshibkaDC"}, {&form.OshibkaAC, "OshibkaАC"}, {&form.OshibkaS, "OshibkaS"}};
  for (const auto& [memo, placeholder] : memos) {
    EXPECT_EQ(Shown(*memo), std::vector<std::string>{placeholder}) << memo->Name();
  }
  form.Activate();
  for (const auto& [memo, placeholder] : memos) {
    EXPECT_FALSE(memo->Visible()) << memo->Name();
    // Read with Lines, as the memo is hidden by now: the placeholder stays in it unseen.
    EXPECT_EQ(memo->Lines(), std::vector<std::string>{placeholder}) << memo->Name();
  }
  EXPECT_TRUE(platform.boxes.empty());
}

TEST_F(Activation, CalculatesDcThenAcThenSelection) {
  std::vector<std::string> written;
  form.SetObserver([&](const Field& field, Property what) {
    if (what == Property::Text)
      written.push_back(field.Name());
  });
  form.Activate();

  const auto first = [&](const std::string& name) {
    // A name that was not written gives the size of the list, which would pass as the later one in
    // a comparison; the last check therefore makes sure that the selection tab was written at all.
    return std::find(written.begin(), written.end(), name) - written.begin();
  };
  EXPECT_LT(first("NaprajenieNDC"), first("TokAC"));
  EXPECT_LT(first("NaprajenieNAC"), first("TokS"));
  EXPECT_LT(first("NaprajenieNS"), static_cast<long>(written.size()));
}

// A recalculation now would fail on the temperature and show a box; a second
// activation must not run one.
TEST_F(Activation, SecondActivationRunsNothing) {
  form.Activate();
  form.EditText(form.TemperaturaAC, "x");
  ASSERT_EQ(platform.boxes.size(), 1u);

  int changes = 0;
  // Set after the failing edit, so that only the second activation is counted.
  form.SetObserver([&](const Field&, Property) { ++changes; });
  form.Activate();

  EXPECT_EQ(changes, 0);
  EXPECT_EQ(platform.boxes.size(), 1u);
}

// An error in the DC tab's first calculation ends the activation before the
// other two tabs are calculated.
TEST_F(Activation, ErrorInFirstTabLeavesOtherTabsAsBuilt) {
  form.EditText(form.SechenieDC, "x");
  // Drops what the edit itself reported, leaving only the activation's box to compare.
  platform.boxes.clear();
  const auto before = Snapshot(form);

  form.Activate();

  EXPECT_EQ(platform.boxes, std::vector<std::string>{NotANumberBox("x")});
  const auto after = Snapshot(form);
  for (const auto& [name, state] : before) {
    // Two fields of the DC tab lack its suffix and are named here; a new one without it must be
    // added, or its change counts as another tab's.
    const bool onDcTab = name.ends_with("DC") || name == "SD" || name == "Soprotivlenie";
    if (!onDcTab) {
      EXPECT_TRUE(after.at(name) == state) << name << " changed";
    }
  }
}

}  // namespace
}  // namespace poteri::testing
