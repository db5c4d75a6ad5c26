// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculation/packed_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calculation/schedule_sheet.h"

namespace poteri {
namespace {

// Texts of every length class come back as given, each in its place: empty
// ones, ones whose length takes one, two and three bytes, and letters that
// a careless packing would take for its own marks.
TEST(PackedRows, GiveBackEachRowAsPushed) {
  const std::vector<std::vector<std::string>> rows = {
      {},
      {""},
      {"", "Щ-1, гр.1", ""},
      {std::string(127, 'a'), std::string(128, 'b'), std::string(16384, 'c')},
      {std::string("\0\x80\xFF", 3), "ΔU, В", "cos φ"},
  };
  PackedRows packed;
  for (const std::vector<std::string>& row : rows) packed.push_back(row);
  ASSERT_EQ(packed.size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(packed[i], rows[i]) << "row " << i;

  packed.Replace(2, {"Итог", std::string(300, 'x')});
  EXPECT_EQ(packed[2], (std::vector<std::string>{"Итог", std::string(300, 'x')}));
  EXPECT_EQ(packed[3], rows[3]);
}

TEST(SheetCircuits, GiveBackEachCircuitAsPushed) {
  SheetCircuits circuits;
  circuits.push_back({"Щ-1, гр.1", {{"length", "42"}, {"power", ""}, {"laying", "#3"}}, {}});
  circuits.push_back({"строка 3", {}, text::Message(text::Key::FieldCount, 3, 6)});
  ASSERT_EQ(circuits.size(), 2u);
  const SheetCircuit first = circuits[0];
  EXPECT_EQ(first.name, "Щ-1, гр.1");
  EXPECT_EQ(first.values, (Values{{"laying", "#3"}, {"length", "42"}, {"power", ""}}));
  EXPECT_TRUE(first.refused.Empty());
  const SheetCircuit second = circuits[1];
  EXPECT_EQ(second.name, "строка 3");
  EXPECT_TRUE(second.values.empty());
  // A refusal comes back as a message, to be said in either language.
  EXPECT_EQ(second.refused.In(text::Language::English), "3 fields where the header has 6");
  EXPECT_EQ(second.refused.In(text::Language::Russian),
            "полей в строке: 3, столбцов в заголовке: 6");
}

}  // namespace
}  // namespace poteri
