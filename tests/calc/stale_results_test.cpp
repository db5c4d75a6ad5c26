// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/stale_results.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/description.h"
#include "calc/tform2.h"
#include "form/form.h"
#include "tests/support/row_name.h"

namespace poteri {
namespace {

constexpr std::size_t kDC = 0, kAC = 1, kSelection = 2;

// Error boxes, each with whether the tabs were current while it was shown.
struct Boxes : Platform {
  explicit Boxes(const StaleResults& stale) : stale(stale) {}
  void ShowError(const std::string&) override {
    seen.push_back({stale.IsCurrent(kDC), stale.IsCurrent(kAC), stale.IsCurrent(kSelection)});
  }
  void OpenUrl(const std::string&) override {}

  const StaleResults& stale;
  std::vector<std::vector<bool>> seen;
};

// A form after its first calculation, its handlers heard by the tracker.
class Stale : public testing::Test {
 protected:
  Stale() {
    form.SetPlatform(&boxes);
    form.SetTracer(&stale);
    stale.SetListener([this](std::size_t tab) { told.push_back(tab); });
    form.Activate();
    told.clear();
  }

  std::vector<bool> Current() const {
    return {stale.IsCurrent(kDC), stale.IsCurrent(kAC), stale.IsCurrent(kSelection)};
  }

  StaleResults stale;
  Boxes boxes{stale};
  TForm2 form;
  std::vector<std::size_t> told;
};

struct Edit {
  Member field;
  std::string text;
};

struct StaleCase {
  std::string name;
  std::vector<Edit> edits;
  std::vector<bool> current;  // DC, AC, selection
};

class AfterEdits : public Stale, public testing::WithParamInterface<StaleCase> {};

TEST_P(AfterEdits, TabsAreCurrentUntilAnErrorAndAgainAfterACompleteRecalculation) {
  for (const Edit& edit : GetParam().edits) form.EditText(form.*edit.field, edit.text);
  EXPECT_EQ(Current(), GetParam().current);
}

INSTANTIATE_TEST_SUITE_P(
    Stale, AfterEdits,
    testing::Values(
        StaleCase{"FirstCalculation", {}, {true, true, true}},
        StaleCase{"ErrorMarksOnlyItsTab", {{&TForm2::DlinaAC, "100,00="}}, {true, false, true}},
        StaleCase{"ErrorInTheNestedAndTheOuterRun",
                  {{&TForm2::DlinaS, "x"}, {&TForm2::MoshnostS, "2000"}},
                  {true, true, false}},
        StaleCase{"ErrorInTheDerivation", {{&TForm2::NaprajenieDC, "1 2"}}, {false, true, true}},
        StaleCase{"CompleteRecalculationClearsTheMark",
                  {{&TForm2::DlinaAC, "100,00="}, {&TForm2::DlinaAC, "100"}},
                  {true, true, true}},
        StaleCase{"RefusedInputIsCurrent",
                  {{&TForm2::DlinaAC, "x"}, {&TForm2::KMoshnostAC, "2"}, {&TForm2::DlinaAC, "5"}},
                  {true, true, true}},
        StaleCase{"AnotherTabsEditLeavesTheMark",
                  {{&TForm2::DlinaDC, "="}, {&TForm2::DlinaAC, "50"}, {&TForm2::DlinaS, "50"}},
                  {false, true, true}},
        StaleCase{"FailingAgainKeepsTheMark",
                  {{&TForm2::TemperaturaAC, "1e999"}, {&TForm2::MoshnostAC, "2000"}},
                  {true, false, true}},
        StaleCase{"EmptyInputIsCurrent",
                  {{&TForm2::DlinaS, ","}, {&TForm2::DlinaS, ",,"}, {&TForm2::DlinaS, ""}},
                  {true, true, true}}),
    RowName<StaleCase>);

// The error kept the figures of the earlier inputs: that is what the mark is
// for.
TEST_F(Stale, MarkedTabStillShowsTheEarlierFigures) {
  const std::string loss = form.PoteriAC.Text();
  form.EditText(form.DlinaAC, "100,00=");
  EXPECT_FALSE(stale.IsCurrent(kAC));
  EXPECT_EQ(form.PoteriAC.Text(), loss);
  EXPECT_FALSE(loss.empty());
}

// A nested run that fails shows its box inside the write of the outer run,
// which goes on; the tab is marked before that box is shown, and told once
// more when the recalculation ends.
TEST_F(Stale, MarkPrecedesEveryBox) {
  form.EditText(form.DlinaAC, "100,00=");
  form.EditText(form.MoshnostAC, "10000");
  ASSERT_EQ(boxes.seen.size(), 3u);
  for (const std::vector<bool>& current : boxes.seen)
    EXPECT_EQ(current, (std::vector<bool>{true, false, true}));
  EXPECT_EQ(told, (std::vector<std::size_t>{kAC, kAC, kAC}));
}

// A nested run that fails marks its tab at once, while the run around it
// goes on, however current the tab was; the end of the recalculation tells
// it again, still marked.
TEST(StaleRuns, NestedFailureMarksACurrentTabAtOnce) {
  StaleResults stale;
  std::vector<bool> toldCurrent;
  stale.SetListener([&](std::size_t tab) { toldCurrent.push_back(stale.IsCurrent(tab)); });
  stale.Begin("MoshnostACChange");
  stale.Begin("RaschetAC");
  stale.End(false);
  EXPECT_EQ(toldCurrent, std::vector<bool>{false});
  stale.End(true);
  EXPECT_EQ(toldCurrent, (std::vector<bool>{false, false}));
  EXPECT_FALSE(stale.IsCurrent(kAC));
}

// Each recalculation is told once, when it ends, nested runs and all; the
// choice of phases runs two, one for the voltage it presets and one of its
// own, either of which leaves the results as the inputs give them.
TEST_F(Stale, EachRecalculationIsToldOnce) {
  form.EditText(form.DlinaDC, "50");
  form.ChooseItem(form.FazaS, 2);
  form.ChooseItem(form.MaterialAC, 0);
  EXPECT_EQ(told, (std::vector<std::size_t>{kDC, kSelection, kSelection, kAC}));
}

}  // namespace
}  // namespace poteri
