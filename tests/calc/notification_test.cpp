// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/description.h"
#include "calc/tform2.h"
#include "form/recording_platform.h"
#include "tests/support/row_name.h"

namespace poteri {
namespace {

// One run of a change or click handler, as a probe saw it.
struct HandlerRun {
  const Object* sender;
  std::string text;
  int itemIndex;
};

// A fresh form whose probed fields record each run of their event in place
// of the handler.
class ChangeRules : public testing::Test {
 protected:
  void Probe(Field& field) {
    field.OnEvent([this, &field](Object* sender) {
      runs.push_back({sender, field.Text(), field.ItemIndex()});
    });
  }

  TForm2 form;
  std::vector<HandlerRun> runs;
};

// A text written from code into a field that held another text: how often
// its change event runs.
struct WriteCase {
  std::string name;
  Member field;
  std::string before;
  std::string written;
  int runs;
};

class TextWrite : public ChangeRules, public testing::WithParamInterface<WriteCase> {};

TEST_P(TextWrite, RunsOnlyWhenTextChanges) {
  const WriteCase& c = GetParam();
  Field& field = form.*c.field;
  field.InitText(c.before);
  Probe(field);
  field.SetText(c.written);
  EXPECT_EQ(field.Text(), c.written);
  ASSERT_EQ(runs.size(), static_cast<std::size_t>(c.runs));
  for (const HandlerRun& run : runs) {
    EXPECT_EQ(run.sender, &field);
    EXPECT_EQ(run.text, c.written) << "the handler must see the new text";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Writes, TextWrite,
    testing::Values(WriteCase{"EqualTextRunsNothing", &TForm2::NaprajenieDC, "12", "12", 0},
                    WriteCase{"EqualNumberOtherTextRunsOnce", &TForm2::DlinaDC, "100,00", "100", 1},
                    WriteCase{"CaseDiffersRunsOnce", &TForm2::DlinaDC, "1e3", "1E3", 1},
                    WriteCase{"EmptyIntoEmptyRunsNothing", &TForm2::TokDC, "", "", 0},
                    WriteCase{"EmptyIntoValueRunsOnce", &TForm2::TokDC, "4,16667", "", 1},
                    WriteCase{"DisabledFieldRunsOnce", &TForm2::TokAC, "", "4,94071", 1},
                    WriteCase{"DisabledDiameterRunsOnce", &TForm2::DiametrDC, "", "1,784", 1},
                    WriteCase{"EditableComboSilent", &TForm2::SechenieDC, "2,50", "2,5", 0},
                    WriteCase{"DropDownListSilent", &TForm2::SechenieAC, "0,50", "1,00", 0}),
    RowName<WriteCase>);

// A user's choice of an item: how often the event runs and the index it sees.
struct ChoiceCase {
  std::string name;
  Member field;
  int chosen;
  int runs;
};

class Choice : public ChangeRules, public testing::WithParamInterface<ChoiceCase> {};

TEST_P(Choice, RunsOnlyForAnotherItem) {
  const ChoiceCase& c = GetParam();
  Field& field = form.*c.field;
  Probe(field);
  form.ChooseItem(field, c.chosen);
  EXPECT_EQ(field.ItemIndex(), c.chosen);
  ASSERT_EQ(runs.size(), static_cast<std::size_t>(c.runs));
  for (const HandlerRun& run : runs) {
    EXPECT_EQ(run.sender, &field);
    EXPECT_EQ(run.itemIndex, c.chosen);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Choices, Choice,
    testing::Values(ChoiceCase{"ChosenPhaseRunsNothing", &TForm2::FazaAC, 0, 0},
                    ChoiceCase{"OtherPhaseRunsOnce", &TForm2::FazaAC, 1, 1},
                    ChoiceCase{"ChosenLoadModeRunsNothing", &TForm2::MoshnostTokDC, 0, 0},
                    ChoiceCase{"OtherLoadModeRunsOnce", &TForm2::MoshnostTokDC, 2, 1},
                    ChoiceCase{"ChosenConductorModeRunsNothing", &TForm2::SD, 0, 0},
                    ChoiceCase{"OtherMaterialRunsOnce", &TForm2::MaterialDC, 14, 1}),
    RowName<ChoiceCase>);

TEST_F(ChangeRules, FlagsRaiseNothingAndKeepText) {
  Probe(form.MoshnostDC);
  Probe(form.OshibkaDC);
  form.MoshnostDC.SetEnabled(false);
  form.MoshnostDC.SetVisible(false);
  form.OshibkaDC.SetVisible(false);
  EXPECT_TRUE(runs.empty());
  EXPECT_EQ(form.MoshnostDC.Text(), "50");
}

// A section typed by the user is an item of the list only when its text is.
TEST_F(ChangeRules, TypedSectionChoosesItemOnlyWhenTextMatches) {
  form.EditText(form.SechenieDC, "3");
  EXPECT_EQ(form.SechenieDC.ItemIndex(), -1);
  form.EditText(form.SechenieDC, "4,00");
  EXPECT_EQ(form.SechenieDC.ItemIndex(), 16);
  form.EditText(form.SechenieDC, "0,5");
  EXPECT_EQ(form.SechenieDC.ItemIndex(), -1);
}

TEST(Building, RunsNoHandler) {
  TForm2 form;
  for (const Field* field : form.Fields()) {
    if (field->Kind() == FieldKind::Result) {
      EXPECT_EQ(field->Text(), "") << field->Name();
    }
  }
  for (const Field* field :
       {&form.DiametrDC, &form.TokDC, &form.Soprotivlenie, &form.TokAC, &form.TokS}) {
    EXPECT_EQ(field->Text(), "") << field->Name();
  }
  const std::vector<std::string> phases = {"1 фаза", "2 фазы", "3 фазы"};
  EXPECT_EQ(form.FazaAC.Items(), phases);
  EXPECT_EQ(form.FazaS.Items(), phases);
  const std::pair<const Field*, std::string> placeholders[] = {
      {&form.OshibkaDC, "OshibkaDC"}, {&form.OshibkaAC, "OshibkaАC"}, {&form.OshibkaS, "OshibkaS"}};
  for (const auto& [memo, line] : placeholders) {
    EXPECT_TRUE(memo->Visible()) << memo->Name();
    EXPECT_EQ(memo->Lines(), std::vector<std::string>{line});
  }
}

// The DC tab after the first calculation, the handlers' events recorded on
// the way to them.
class DcChain : public testing::Test {
 protected:
  DcChain() {
    form.SetPlatform(&platform);
    form.Activate();
  }

  void ExpectStartUpResults() {
    EXPECT_EQ(form.RActivDC.Text(), "1,184");
    EXPECT_EQ(form.PoteriDC.Text(), "9,865");
    EXPECT_EQ(form.PoteriPDC.Text(), "82,211");
    EXPECT_EQ(form.NaprajenieNDC.Text(), "2,135");
  }

  RecordingPlatform platform;
  TForm2 form;
};

TEST_F(DcChain, DiameterWriteReentersSectionHandlerOnce) {
  std::vector<const Object*> senders;
  for (Field* field : {&form.SechenieDC, &form.DiametrDC}) {
    field->OnEvent([&](Object* sender) {
      senders.push_back(sender);
      form.SechenieDCChange(sender);
    });
  }
  form.EditText(form.SechenieDC, "4");
  EXPECT_EQ(senders, (std::vector<const Object*>{&form.SechenieDC, &form.DiametrDC}));
  EXPECT_EQ(form.DiametrDC.Text(), "2,257");
  EXPECT_EQ(form.SechenieDC.Text(), "4");
}

TEST_F(DcChain, UserActionReportsOnceAndStops) {
  form.EditText(form.DlinaDC, "1 2");
  EXPECT_EQ(platform.boxes, std::vector<std::string>{"'1 2' is not a valid floating point value."});
  EXPECT_EQ(form.DlinaDC.Text(), "1 2");
  EXPECT_EQ(form.Soprotivlenie.Text(), "0,51232");
  ExpectStartUpResults();
}

TEST_F(DcChain, FaultReportsItsMessage) {
  form.EditText(form.SechenieDC, "-1");
  EXPECT_EQ(platform.boxes, std::vector<std::string>{"Invalid floating point operation."});
  EXPECT_EQ(form.DiametrDC.Text(), "1,784");
  ExpectStartUpResults();
}

// A new section changes the diameter; the nested run reached through that
// write fails on the voltage and is reported at the write, then the outer
// run goes on to the same failure, reported at the end of the edit.
TEST_F(DcChain, NestedFailureReportedAtWriteOuterRunGoesOn) {
  form.EditText(form.NaprajenieDC, "12=");
  ASSERT_EQ(platform.boxes.size(), 1u);
  platform.boxes.clear();

  form.EditText(form.SechenieDC, "4");
  const std::string box = "'12=' is not a valid floating point value.";
  EXPECT_EQ(platform.boxes, (std::vector<std::string>{box, box}));
  EXPECT_EQ(form.DiametrDC.Text(), "2,257");
  ExpectStartUpResults();
}

// A window mirrors the memo from the notifications alone: what it saw last
// is what the memo holds, message and all.
TEST_F(DcChain, MemoNotifiesItsLinesAndVisibility) {
  std::vector<std::string> lines = form.OshibkaDC.Lines();
  bool visible = form.OshibkaDC.Visible();
  form.SetObserver([&](const Field& field, Property what) {
    if (&field != &form.OshibkaDC)
      return;
    if (what == Property::Lines)
      lines = field.Lines();
    if (what == Property::Visible)
      visible = field.Visible();
  });
  form.EditText(form.MoshnostDC, "100");
  ASSERT_EQ(form.OshibkaDC.Lines().size(), 1u);
  EXPECT_EQ(lines, form.OshibkaDC.Lines());
  EXPECT_TRUE(visible);
  form.EditText(form.MoshnostDC, "50");
  EXPECT_FALSE(visible);
}

// The credit line opens the maker's page and touches no field.
TEST(MakerLabel, ClickOpensTheMakersPageOnly) {
  RecordingPlatform platform;
  TForm2 form;
  form.SetPlatform(&platform);
  int changes = 0;
  form.SetObserver([&](const Field&, Property) { ++changes; });
  form.Click(form.Label40);
  EXPECT_EQ(platform.openedUrls, (std::vector<std::string>{std::string(kMakerUrl)}));
  EXPECT_EQ(changes, 0);
  EXPECT_TRUE(platform.boxes.empty());
}

}  // namespace
}  // namespace poteri
