// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "calc/tabs.h"
#include "calculation/circuit.h"

namespace poteri {
namespace {

// Texts for a numeric option: numbers as a schedule gives them, zero, a
// value below zero, values at the ends of the double range, and texts the
// reading rule refuses.
const std::vector<std::string> kNumbers = {
    "12,5",   "0.92",   "1",    "100",     "220",
    "380",    "2.5",    "35",   "0",       "-0",
    "-5",     "1e3",    "1E-3", " 12 ",    "1e300",
    "1e-320", "1e308",  "4k",   "abc",     "1,2,3",
    "",       "0,0001", "150",  "1000000", "99999999999999999999",
    "-40",    "1.5",    "200",  "0,5"};

// Texts for a list: an item's index bare or after "#", the start of a name,
// and an item the list has not.
std::string ListValue(std::mt19937& random, const std::vector<std::string>& items) {
  const int item =
      std::uniform_int_distribution<int>(0, static_cast<int>(items.size()) - 1)(random);
  switch (std::uniform_int_distribution<int>(0, 4)(random)) {
    case 0:
      return "#" + std::to_string(item);
    case 1:
      return items[static_cast<std::size_t>(item)].substr(0, 4);
    case 2:
      return "99";
    default:
      return std::to_string(item);
  }
}

// Each option given or not, at random; pairs that exclude each other now
// and then both given.
Values RandomValues(std::mt19937& random, const Tab& tab) {
  Values values;
  std::bernoulli_distribution given(0.45);
  for (const Option& option : tab.options) {
    if (!given(random))
      continue;
    if (option.kind == ValueKind::Text) {
      values[std::string(option.name)] =
          kNumbers[std::uniform_int_distribution<std::size_t>(0, kNumbers.size() - 1)(random)];
    } else {
      values[std::string(option.name)] = ListValue(random, (FreshForm().*option.field).Items());
    }
  }
  return values;
}

void ExpectSame(const CircuitResult& reused, const CircuitResult& fresh) {
  EXPECT_EQ(reused.tab, fresh.tab);
  EXPECT_EQ(reused.status, fresh.status);
  EXPECT_EQ(reused.refused, fresh.refused);
  ASSERT_EQ(reused.inputs.size(), fresh.inputs.size());
  for (std::size_t i = 0; i < fresh.inputs.size(); ++i) {
    EXPECT_EQ(reused.inputs[i].field, fresh.inputs[i].field);
    EXPECT_EQ(reused.inputs[i].text, fresh.inputs[i].text);
    EXPECT_EQ(reused.inputs[i].item, fresh.inputs[i].item);
    EXPECT_EQ(reused.inputs[i].derived, fresh.inputs[i].derived);
  }
  EXPECT_EQ(reused.outputs, fresh.outputs);
  EXPECT_EQ(reused.message, fresh.message);
  ASSERT_EQ(reused.errors.size(), fresh.errors.size());
  for (std::size_t i = 0; i < fresh.errors.size(); ++i) {
    EXPECT_EQ(reused.errors[i].message, fresh.errors[i].message);
    EXPECT_EQ(reused.errors[i].explained, fresh.errors[i].explained);
  }
  EXPECT_EQ(reused.chosen, fresh.chosen);
  EXPECT_FALSE(reused.working);
}

// Rows of every kind, one after another on one calculator, each exactly as
// on a fresh form: figures, messages, blank results, error boxes (several
// in a row too) and values refused, typed or as the window shows them.
TEST(CircuitCalculator, ComputesEachRowAsAFreshForm) {
  std::mt19937 random(20260514);
  for (const Tab& tab : Tabs()) {
    SCOPED_TRACE(std::string(tab.command));
    CircuitCalculator calculator(tab);
    std::map<RunStatus, int> statuses;
    int refused = 0;
    int severalErrors = 0;
    for (int row = 0; row < 3000; ++row) {
      const Values values = RandomValues(random, tab);
      const Working working = row % 2 ? Working::Summary : Working::None;
      const TextEntry entry = row % 7 ? TextEntry::Typed : TextEntry::AsShown;
      const CircuitResult fresh = ComputeCircuit(tab, values, working, entry);
      SCOPED_TRACE("row " + std::to_string(row));
      ExpectSame(calculator.Compute(values, working, entry), fresh);
      if (testing::Test::HasFailure())
        return;
      ++statuses[fresh.status];
      refused += fresh.refused;
      severalErrors += fresh.errors.size() > 1;
    }
    // The rows were of every kind.
    EXPECT_EQ(statuses.size(), 4u);
    EXPECT_GT(refused, 0);
    EXPECT_GT(severalErrors, 0);
  }
}

// The whole working is the fresh form's own.
TEST(CircuitCalculator, RecordsTheWholeWorkingOnAFreshForm) {
  const Tab& tab = *FindTab("select");
  CircuitCalculator calculator(tab);
  const Values values{{"power", "4200"}, {"phases", "3"}};
  const CircuitResult reused = calculator.Compute(values, Working::Whole);
  const CircuitResult fresh = ComputeCircuit(tab, values, Working::Whole);
  ASSERT_TRUE(reused.working && fresh.working);
  ASSERT_EQ(reused.working->size(), fresh.working->size());
  EXPECT_EQ(reused.chosen, fresh.chosen);
  EXPECT_FALSE(reused.chosen.empty());
}

}  // namespace
}  // namespace poteri
