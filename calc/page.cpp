// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/page.h"

#include "calc/description.h"

namespace poteri {

namespace {

using enum Widget;

// Labels are one line of text high, the heading one bold line.
constexpr int kLineHeight = 14;
constexpr Box kHeading{kMargin, 269, 132, 17};
constexpr std::string_view kResultHeading = "Результат расчёта";
// The temperature captions name the bound of the figures the calculation takes.
constexpr std::string_view kTemperatureBound = " (<200)";

Widget WidgetFor(FieldKind kind) {
  switch (kind) {
    case FieldKind::Text:
      return Text;
    case FieldKind::Result:
      return Result;
    case FieldKind::DropDownList:
      return DropDownList;
    case FieldKind::EditableCombo:
      return EditableCombo;
    case FieldKind::RadioGroup:
      return RadioGroup;
    case FieldKind::Memo:
      return Memo;
    case FieldKind::Label:
      break;
  }
  return Credit;
}

// An element in its box, in pixels from the page's corner, out of the Tab
// sequence.
Element Placed(std::string_view name, Widget kind, Box box, std::string caption) {
  return {name, kind, box.left, box.top, box.width, box.height, -1, std::move(caption), 0, nullptr};
}

}  // namespace

Element At(Member field, Box box, int tabOrder, int listRows) {
  Element element = Placed(NameOf(field), WidgetFor(KindOf(field)), box, {});
  element.tabOrder = tabOrder;
  element.listRows = listRows;
  element.field = field;
  return element;
}

Element CaptionLabel(std::string_view name, int top, int width, std::string text) {
  return Placed(name, Label, {kMargin, top, width, kLineHeight}, std::move(text));
}

std::string CaptionOf(std::initializer_list<Member> fields) {
  std::string text(LabelOf(*fields.begin()).caption);
  for (Member field : fields) {
    const std::string_view unit = LabelOf(field).unit;
    if (unit.empty())
      continue;
    text += field == *fields.begin() ? ", " : " / ";
    text += unit;
  }
  return text;
}

Element ResultHeading(std::string_view name) {
  return Placed(name, Widget::Heading, kHeading, std::string(kResultHeading));
}

Element Slash(std::string_view name, int top) {
  return Placed(name, Label, {295, top, 5, kLineHeight}, "/");
}

std::string TemperatureCaption(Member field) {
  return CaptionOf({field}) + std::string(kTemperatureBound);
}

}  // namespace poteri
