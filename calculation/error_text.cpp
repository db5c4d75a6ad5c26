// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculation/error_text.h"

#include <optional>
#include <string_view>

#include "calc/tabs.h"
#include "form/number.h"

namespace poteri {

namespace {

// What each fault of the arithmetic means to the reader of a sheet.
struct Fault {
  // Matched as the beginning of the message ExplainError is given, so words after it don't matter.
  std::string_view message;
  std::string_view explained;
};
// Rows are tried from the top and the first match decides, so a row whose message begins another
// row's message must stand after it.
constexpr Fault kFaults[] = {
    {kDivisionByZero,
     "Деление на ноль: одно из введённых значений равно нулю там, где на него делят."},
    {kInvalidOperation,
     "Расчёт невозможен: введённые значения дают выражение без смысла "
     "(например, ноль, делённый на ноль)."},
    {kOverflow, "Число вышло за пределы расчёта: проверьте порядок введённых величин."},
};

// The text in quotes at the start of "'abc' is not a valid floating point
// value", or nothing for another message.
std::optional<std::string> NotANumber(const std::string& message) {
  constexpr std::string_view kTail = "' is not a valid floating point value";
  // The last occurrence closes the quoted text, so quotes inside the text stay part of it. For
  // 'abc' the tail stands at 4, and the three characters from 1 on are the text.
  const std::size_t tail = message.rfind(kTail);
  // A tail at 0 means one quote both opens and closes, and tail - 1 would wrap round to a huge
  // length. Two quotes with nothing between put the tail at 1 and give an empty text, which still
  // counts as found.
  if (!message.starts_with('\'') || tail == std::string::npos || tail == 0)
    return std::nullopt;
  return message.substr(1, tail - 1);
}

// The captions of the tab's enabled fields that hold the text.
std::string FieldsHolding(const Calculation& calculation, const std::string& text) {
  std::string captions;
  // The message carries the text but not its field, so every enabled field with exactly this text
  // is named.
  for (Member member : calculation.GetTab().fields) {
    const Field& field = calculation.Form().*member;
    if (!field.Enabled() || field.Text() != text)
      continue;
    const FieldLabel& label = LabelOf(member);
    captions += (captions.empty() ? "«" : ", «") + std::string(label.caption);
    captions += label.unit.empty() ? "»" : ", " + std::string(label.unit) + "»";
  }
  return captions;
}

// The field of the option a refusal names ("... of --material: ..."), in
// guillemets.
std::string OptionCaption(const Tab& tab, const std::string& message) {
  // The name runs from the last dashes to a colon, a space or the end: "of --material: x" gives
  // "material". A name the tab lacks gives the same «?» as no dashes at all.
  const std::size_t dashes = message.rfind("--");
  if (dashes == std::string::npos)
    return "«?»";
  std::size_t end = dashes + 2;
  while (end < message.size() && message[end] != ':' && message[end] != ' ') ++end;
  const Option* option = FindOption(tab, message.substr(dashes + 2, end - dashes - 2));
  return option ? "«" + std::string(LabelOf(option->field).caption) + "»" : "«?»";
}

}  // namespace

std::string ExplainError(const Calculation& calculation, const std::string& message) {
  // Tests the optional, not the string, so an empty text is explained here too.
  if (const std::optional<std::string> text = NotANumber(message)) {
    const std::string fields = FieldsHolding(calculation, *text);
    // Where no enabled field holds the text, the sentence speaks of a value and takes no colon.
    const std::string where = fields.empty() ? "Значение" : "Поле " + fields + ":";
    return where + " «" + *text +
           "» — не число. Число пишется цифрами, дробная часть — после запятой или точки.";
  }
  for (const Fault& fault : kFaults) {
    if (message.starts_with(fault.message))
      return std::string(fault.explained);
  }
  return "Расчёт прерван ошибкой.";
}

std::string ExplainRefusal(const Tab& tab, const std::string& message) {
  // A refusal is recognised by a phrase inside it and the first phrase found decides, so these
  // tests depend on the wording of the messages; one that matches none gets the general answer at
  // the end.
  if (message.find("fields where the header has") != std::string::npos)
    return "В строке таблицы не столько полей, сколько столбцов в заголовке.";
  if (message.find("quote") != std::string::npos)
    return "Кавычки в строке таблицы расставлены неверно.";
  // The phrase ends in the dashes that OptionCaption looks for to name the field.
  if (message.find("in the list of --") != std::string::npos)
    return "Поле " + OptionCaption(tab, message) + ": такого значения нет в списке.";
  if (message.find("begins more than one item") != std::string::npos)
    return "Поле " + OptionCaption(tab, message) +
           ": значение подходит к нескольким пунктам списка.";
  if (message.find("number of phases") != std::string::npos)
    return "Число фаз — 1, 2 или 3.";
  if (message.find("не может быть меньше нуля") != std::string::npos)
    return "Поле " + OptionCaption(tab, message) + ": значение не может быть меньше нуля.";
  if (message.find("exclude each other") != std::string::npos)
    return "Заданы величины, которые исключают друг друга: задайте одну из них.";
  return "Строка таблицы не прочитана.";
}

}  // namespace poteri
