// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/decimals.h"
#include "calc/quantities.h"
#include "calc/tform2.h"

namespace poteri {

Real Read(const Field& field) {
  return ReadNumber(field.Text());
}

Real Read(std::string_view text) {
  return ReadNumber(text);
}

void Write(Field& field, Real value, int k) {
  field.SetText(WriteNumber(value, k));
}

Real TForm2::StoreRead(std::string_view name, const Field& field) const {
  return Store(name, Read(field), Origin::FromField(field));
}

bool TForm2::AnyEmpty(std::initializer_list<const Field*> inputs) {
  for (const Field* input : inputs) {
    if (input->Text().empty())
      return true;
  }
  return false;
}

void TForm2::WriteResults(std::initializer_list<Result> results) {
  for (const Result& result : results) Write(result.field, result.value, kResultDecimals);
}

Real TForm2::StoreLossPercent(Real U, Real Delta) const {
  return Store(quantity::kLossPercent, Ext(100) * Delta / U,
               Origin::Computed(working::kLossPercent, "%"));
}

Real TForm2::StoreLoadVoltage(Real U, Real Delta) const {
  return Store("UN", U - Delta, Origin::Computed(working::kLoadVoltage, "В"));
}

void TForm2::ShowMessage(Clearing clear, Field& memo, std::string_view message) {
  (this->*clear)();
  memo.ClearLines();
  memo.AddLine(message);
  memo.SetVisible(true);
}

void TForm2::ShowPowerLimit(Clearing clear, Field& memo, std::string_view message, Real limit) {
  (this->*clear)();
  memo.ClearLines();
  // The figure is written only now, so a limit too large to write leaves the
  // tab cleared.
  memo.AddLine(std::string(message) + WriteNumber(limit, kResultDecimals) + " Вт");
  memo.SetVisible(true);
}

namespace {

// A separator typed over the whole text replaces whatever comma the text
// holds: it starts a new number, as it would in an empty field.
bool WholeTextSelected(const Field& field) {
  const Selection& selected = field.Selected();
  return selected.start == 0 && selected.length >= ToUtf32(field.Text()).size();
}

}  // namespace

// Only digits, backspace, "=" and one decimal comma reach a numeric field;
// "." is taken for the comma. Everything else, the clipboard and undo
// shortcuts' control characters included, is swallowed.
void TForm2::KeyPress(Object* Sender, char32_t& Key) {
  if ((Key >= U'0' && Key <= U'9') || Key == kBackspace || Key == U'=')
    return;
  if (IsSeparatorKey(Key)) {
    const auto* field = dynamic_cast<const Field*>(Sender);
    const bool hasComma = field && field->Text().find(',') != std::string::npos;
    Key = hasComma && !WholeTextSelected(*field) ? 0 : kDecimalComma;
    return;
  }
  Key = 0;
}

void TForm2::BitBtn1Click(Object*) {
  if (Platform* platform = GetPlatform())
    platform->OpenUrl(std::string(kMakerUrl));
}

}  // namespace poteri
