// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/form_driver.h"

namespace poteri::testing {
namespace {

// The DC results in the order RActivDC, PoteriDC, PoteriPDC, NaprajenieNDC.
using DcResults = std::array<std::string, 4>;

// Reads the texts as displayed, so a comparison covers rounding, the decimal comma and dropped
// trailing zeros as well as the value itself.
DcResults Results(const TForm2& form) {
  return {form.RActivDC.Text(), form.PoteriDC.Text(), form.PoteriPDC.Text(),
          form.NaprajenieNDC.Text()};
}

// Each material row, through the loss over 100 km of 1 mm² at 1020 °C,
// 1000 V and 1 W: far enough from 20 °C and long enough that a one-digit
// change of the resistivity or of the temperature coefficient moves the
// third decimal. Expected figures: tests/calc/expected_cells.py dc.
struct MaterialRow {
  // Index of the item chosen in MaterialDC; it also names the test, so it must not repeat.
  int row;
  DcResults results;
};

// Gives a failing case a readable label in place of the raw bytes of the struct.
void PrintTo(const MaterialRow& c, std::ostream* os) {
  *os << "row " << c.row;
}

// StartedForm supplies the form and its recording platform; WithParamInterface adds only the
// access to the row.
class DcMaterialCells : public StartedForm, public ::testing::WithParamInterface<MaterialRow> {};

// Row 0 traced: 0.028 · 100000 / 1 · (1 + 0.0038 · 1000) gives 13440 Ω. The current is 1 W / 1000
// V = 0.001 A, the loss over two wires 2 · 0.001 · 13440 = 26.88 V, or 2.688 %, and 973.12 V
// remain at the load.
TEST_P(DcMaterialCells, ResistivityAndCoefficientReachTheLoss) {
  const MaterialRow& c = GetParam();
  // The steps run on one form and each leaves its value for the next, so only the state after the
  // last one is compared. The material comes last, when the other inputs already have the values
  // the expected figures assume.
  for (const Step& step :
       {Edit(&TForm2::DlinaDC, "100000"), Edit(&TForm2::SechenieDC, "1"),
        Edit(&TForm2::TemperaturaDC, "1020"), Edit(&TForm2::NaprajenieDC, "1000"),
        Edit(&TForm2::MoshnostDC, "1"), Choose(&TForm2::MaterialDC, c.row)}) {
    Apply(form, step);
  }
  EXPECT_EQ(Results(form), c.results);
  // The power limit is the voltage squared over twice the wire resistance. Even the most resistive
  // row, 31, allows 1000² / (2 · 275882.292), about 1.81 W, so 1 W never brings up the memo.
  EXPECT_FALSE(form.OshibkaDC.Visible());
  EXPECT_EQ(platform.boxes, std::vector<std::string>{});
}

// Row 32 shows the effect of a small coefficient: 1.25 · 100000 · (1 + 0.0001 · 1000) is 137500 Ω,
// and 2 · 0.001 · 137500 is 275 V. Rows 33 and 34 expect equal figures; both stay, because each
// checks its own item of the list.
const MaterialRow kMaterialRows[] = {
    {0, {"13440", "26,88", "2,688", "973,12"}},
    {1, {"27000", "54", "5,4", "946"}},
    {2, {"21450", "42,9", "4,29", "957,1"}},
    {3, {"8400", "16,8", "1,68", "983,2"}},
    {4, {"30329,292", "60,659", "6,066", "939,341"}},
    {5, {"65707,2", "131,414", "13,141", "868,586"}},
    {6, {"10508,946", "21,018", "2,102", "978,982"}},
    {7, {"39886,527", "79,773", "7,977", "920,227"}},
    {8, {"48960", "97,92", "9,792", "902,08"}},
    {9, {"55860", "111,72", "11,172", "888,28"}},
    {10, {"18619,048", "37,238", "3,724", "962,762"}},
    {11, {"18079,5", "36,159", "3,616", "963,841"}},
    {12, {"22419,99", "44,84", "4,484", "955,16"}},
    {13, {"44805", "89,61", "8,961", "910,39"}},
    {14, {"9081,6", "18,163", "1,816", "981,837"}},
    {15, {"21488,4", "42,977", "4,298", "957,023"}},
    {16, {"32904,2", "65,808", "6,581", "934,192"}},
    {17, {"38042,4", "76,085", "7,608", "923,915"}},
    {18, {"49882", "99,764", "9,976", "900,236"}},
    {19, {"29297,426", "58,595", "5,859", "941,405"}},
    {20, {"46200", "92,4", "9,24", "907,6"}},
    {21, {"44442,716", "88,885", "8,889", "911,115"}},
    {22, {"68460,834", "136,922", "13,692", "863,078"}},
    {23, {"49482,21", "98,964", "9,896", "901,036"}},
    {24, {"132160", "264,32", "26,432", "735,68"}},
    {25, {"128620", "257,24", "25,724", "742,76"}},
    {26, {"64030,498", "128,061", "12,806", "871,939"}},
    {27, {"47344,542", "94,689", "9,469", "905,311"}},
    {28, {"49430,703", "98,861", "9,886", "901,139"}},
    {29, {"189083,943", "378,168", "37,817", "621,832"}},
    {30, {"103031,892", "206,064", "20,606", "793,936"}},
    {31, {"275882,292", "551,765", "55,176", "448,235"}},
    {32, {"137500", "275", "27,5", "725"}},
    {33, {"156200", "312,4", "31,24", "687,6"}},
    {34, {"156200", "312,4", "31,24", "687,6"}},
    {35, {"57389,211", "114,778", "11,478", "885,222"}},
    {36, {"29680,729", "59,361", "5,936", "940,639"}},
};

INSTANTIATE_TEST_SUITE_P(UdelSopr, DcMaterialCells, ::testing::ValuesIn(kMaterialRows),
                         [](const auto& info) { return "Row" + std::to_string(info.param.row); });

// Each item of the section list, chosen over 1000 km of aluminium at 20 °C,
// 9000 V and 1 W: the item's text, the diameter derived from it and the
// loss. Expected figures: tests/calc/expected_cells.py sections.
struct SectionItem {
  // Index of the item chosen in SechenieDC, counted from 0, and the number in the test's name.
  int item;
  std::array<std::string, 6> shown;  // SechenieDC, DiametrDC, then the results
};

void PrintTo(const SectionItem& c, std::ostream* os) {
  *os << "item " << c.item;
}

class DcSectionItems : public StartedForm, public ::testing::WithParamInterface<SectionItem> {};

TEST_P(DcSectionItems, ItemReachesDiameterAndLoss) {
  const SectionItem& c = GetParam();
  // No material is chosen, so the start-up aluminium stays in force. At 20 °C the temperature
  // factor is one, which leaves the resistance depending on length and section alone. The high
  // voltage keeps 1 W under the limit even for the thinnest item: 9000² / (2 · 560000) is about 72
  // W.
  for (const Step& step : {Edit(&TForm2::DlinaDC, "1000000"), Edit(&TForm2::TemperaturaDC, "20"),
                           Edit(&TForm2::NaprajenieDC, "9000"), Edit(&TForm2::MoshnostDC, "1"),
                           Choose(&TForm2::SechenieDC, c.item)}) {
    Apply(form, step);
  }
  const DcResults results = Results(form);
  // The section is expected as the list writes it, with its trailing zeros ("0,10", "120,0"),
  // while the computed texts drop theirs. Comparing one array shows the whole row when any field
  // differs.
  const std::array<std::string, 6> shown = {form.SechenieDC.Text(),
                                            form.DiametrDC.Text(),
                                            results[0],
                                            results[1],
                                            results[2],
                                            results[3]};
  EXPECT_EQ(shown, c.shown);
  EXPECT_FALSE(form.OshibkaDC.Visible());
  EXPECT_EQ(platform.boxes, std::vector<std::string>{});
}

// Towards the end the percentage has too few decimals to tell items apart: for item 29 a loss of
// 0.021 V out of 9000 V is about 0.0002 %, shown as "0". There the resistance and the loss in
// volts carry the check.
const SectionItem kSectionItems[] = {
    {0, {"0,05", "0,252", "560000", "124,444", "1,383", "8875,556"}},
    {1, {"0,07", "0,299", "400000", "88,889", "0,988", "8911,111"}},
    {2, {"0,10", "0,357", "280000", "62,222", "0,691", "8937,778"}},
    {3, {"0,20", "0,505", "140000", "31,111", "0,346", "8968,889"}},
    {4, {"0,35", "0,668", "80000", "17,778", "0,198", "8982,222"}},
    {5, {"0,41", "0,723", "68292,683", "15,176", "0,169", "8984,824"}},
    {6, {"0,50", "0,798", "56000", "12,444", "0,138", "8987,556"}},
    {7, {"0,52", "0,814", "53846,154", "11,966", "0,133", "8988,034"}},
    {8, {"0,75", "0,977", "37333,333", "8,296", "0,092", "8991,704"}},
    {9, {"0,80", "1,009", "35000", "7,778", "0,086", "8992,222"}},
    {10, {"1,00", "1,128", "28000", "6,222", "0,069", "8993,778"}},
    {11, {"1,50", "1,382", "18666,667", "4,148", "0,046", "8995,852"}},
    {12, {"1,65", "1,449", "16969,697", "3,771", "0,042", "8996,229"}},
    {13, {"2,00", "1,596", "14000", "3,111", "0,035", "8996,889"}},
    {14, {"2,26", "1,696", "12389,381", "2,753", "0,031", "8997,247"}},
    {15, {"2,50", "1,784", "11200", "2,489", "0,028", "8997,511"}},
    {16, {"4,00", "2,257", "7000", "1,556", "0,017", "8998,444"}},
    {17, {"4,17", "2,304", "6714,628", "1,492", "0,017", "8998,508"}},
    {18, {"6,00", "2,764", "4666,667", "1,037", "0,012", "8998,963"}},
    {19, {"6,63", "2,905", "4223,228", "0,938", "0,01", "8999,062"}},
    {20, {"10,00", "3,568", "2800", "0,622", "0,007", "8999,378"}},
    {21, {"10,54", "3,663", "2656,546", "0,59", "0,007", "8999,41"}},
    {22, {"16,00", "4,514", "1750", "0,389", "0,004", "8999,611"}},
    {23, {"25,00", "5,642", "1120", "0,249", "0,003", "8999,751"}},
    {24, {"35,00", "6,676", "800", "0,178", "0,002", "8999,822"}},
    {25, {"50,00", "7,979", "560", "0,124", "0,001", "8999,876"}},
    {26, {"70,00", "9,441", "400", "0,089", "0,001", "8999,911"}},
    {27, {"95,00", "10,998", "294,737", "0,065", "0,001", "8999,935"}},
    {28, {"120,0", "12,361", "233,333", "0,052", "0,001", "8999,948"}},
    {29, {"300,0", "19,544", "93,333", "0,021", "0", "8999,979"}},
};

// Names each case after its list index, as in Item16 for the 4,00 entry, so a failure points
// straight at the row of the table.
INSTANTIATE_TEST_SUITE_P(SectionList, DcSectionItems, ::testing::ValuesIn(kSectionItems),
                         [](const auto& info) { return "Item" + std::to_string(info.param.item); });

}  // namespace
}  // namespace poteri::testing
