// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/layout.h"

#include <algorithm>
#include <initializer_list>
#include <stdexcept>

namespace poteri::app {

namespace {

using enum Widget;

// Captions, the heading and the memo start at the page's left margin; labels
// are one line of text high, the heading one bold line.
constexpr int kMargin = 11;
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

// A field's widget, named and shown as the field is.
Element At(Member field, Box box, int tabOrder, int listRows = 0) {
  Element element = Placed(NameOf(field), WidgetFor(KindOf(field)), box, {});
  element.tabOrder = tabOrder;
  element.listRows = listRows;
  element.field = field;
  return element;
}

// A caption at the start of its row, at the page's left margin.
Element CaptionLabel(std::string_view name, int top, int width, std::string text) {
  return Placed(name, Label, {kMargin, top, width, kLineHeight}, std::move(text));
}

// The caption of a row of fields: the first field's caption with each
// field's unit, "Потери напряжения, В / %".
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

// The slash between a loss in volts and the same loss in per cent.
Element Slash(std::string_view name, int top) {
  return Placed(name, Label, {295, top, 5, kLineHeight}, "/");
}

std::string TemperatureCaption(Member field) {
  return CaptionOf({field}) + std::string(kTemperatureBound);
}

std::vector<Element> DirectCurrent() {
  using F = TForm2;
  return {
      CaptionLabel("Label13", 16, 55, CaptionOf({&F::MaterialDC})),
      At(&F::MaterialDC, {200, 13, 145, 22}, 1, 37),
      CaptionLabel("Label17", 44, 95, CaptionOf({&F::DlinaDC})),
      At(&F::DlinaDC, {200, 41, 89, 22}, 0),
      At(&F::SD, {304, 64, 183, 55}, 14),
      CaptionLabel("Label22", 72, 123, CaptionOf({&F::SechenieDC})),
      At(&F::SechenieDC, {200, 69, 89, 22}, 12, 29),
      CaptionLabel("Label15", 100, 73, CaptionOf({&F::DiametrDC})),
      At(&F::DiametrDC, {200, 97, 89, 22}, 13),
      At(&F::MoshnostTokDC, {304, 123, 183, 80}, 3),
      CaptionLabel("Label19", 128, 131, CaptionOf({&F::MoshnostDC})),
      At(&F::MoshnostDC, {200, 125, 89, 22}, 2),
      CaptionLabel("Label20", 156, 72, CaptionOf({&F::TokDC})),
      At(&F::TokDC, {200, 153, 89, 22}, 7),
      CaptionLabel("Label28", 184, 167, CaptionOf({&F::Soprotivlenie})),
      At(&F::Soprotivlenie, {200, 181, 89, 22}, 15),
      CaptionLabel("Label23", 212, 88, CaptionOf({&F::NaprajenieDC})),
      At(&F::NaprajenieDC, {200, 209, 89, 22}, 4),
      CaptionLabel("Label18", 240, 140, TemperatureCaption(&F::TemperaturaDC)),
      At(&F::TemperaturaDC, {200, 237, 89, 22}, 6),
      ResultHeading("Label27"),
      CaptionLabel("Label24", 308, 158, CaptionOf({&F::PoteriDC, &F::PoteriPDC})),
      Slash("Label25", 308),
      At(&F::PoteriDC, {200, 305, 89, 22}, 8),
      At(&F::PoteriPDC, {306, 305, 89, 22}, 9),
      CaptionLabel("Label14", 336, 165, CaptionOf({&F::RActivDC})),
      At(&F::RActivDC, {200, 333, 89, 22}, 5),
      CaptionLabel("Label26", 364, 158, CaptionOf({&F::NaprajenieNDC})),
      At(&F::NaprajenieNDC, {200, 361, 89, 22}, 10),
      At(&F::OshibkaDC, {kMargin, 425, 478, 33}, 11),
  };
}

std::vector<Element> AlternatingCurrent() {
  using F = TForm2;
  return {
      CaptionLabel("Label1", 16, 55, CaptionOf({&F::MaterialAC})),
      At(&F::MaterialAC, {200, 13, 89, 22}, 3, 8),
      CaptionLabel("Label2", 44, 95, CaptionOf({&F::DlinaAC})),
      At(&F::DlinaAC, {200, 41, 89, 22}, 0),
      CaptionLabel("Label7", 72, 123, CaptionOf({&F::SechenieAC})),
      At(&F::SechenieAC, {200, 69, 89, 22}, 9, 18),
      At(&F::MoshnostTokAC, {304, 92, 183, 55}, 5),
      CaptionLabel("Label4", 100, 131, CaptionOf({&F::MoshnostAC})),
      At(&F::MoshnostAC, {200, 97, 89, 22}, 4),
      CaptionLabel("Label5", 128, 72, CaptionOf({&F::TokAC})),
      At(&F::TokAC, {200, 125, 89, 22}, 11),
      At(&F::FazaAC, {304, 151, 183, 80}, 1),
      CaptionLabel("Label9", 156, 88, CaptionOf({&F::NaprajenieAC})),
      At(&F::NaprajenieAC, {200, 153, 89, 22}, 6),
      CaptionLabel("Label6", 184, 183, CaptionOf({&F::KMoshnostAC})),
      At(&F::KMoshnostAC, {200, 181, 89, 22}, 2),
      CaptionLabel("Label3", 212, 140, TemperatureCaption(&F::TemperaturaAC)),
      At(&F::TemperaturaAC, {200, 209, 89, 22}, 10),
      ResultHeading("Label21"),
      CaptionLabel("Label16", 308, 158, CaptionOf({&F::PoteriAC, &F::PoteriPAC})),
      Slash("Label8", 308),
      At(&F::PoteriAC, {200, 305, 89, 22}, 12),
      At(&F::PoteriPAC, {306, 305, 89, 22}, 13),
      CaptionLabel("Label10", 336, 165, CaptionOf({&F::RActivAC})),
      At(&F::RActivAC, {200, 333, 89, 22}, 7),
      CaptionLabel("Label11", 364, 155, CaptionOf({&F::RMoshnostAC})),
      At(&F::RMoshnostAC, {200, 361, 89, 22}, 8),
      CaptionLabel("Label12", 392, 158, CaptionOf({&F::NaprajenieNAC})),
      At(&F::NaprajenieNAC, {200, 389, 89, 22}, 14),
      At(&F::OshibkaAC, {kMargin, 425, 478, 36}, 15),
  };
}

std::vector<Element> CableSelection() {
  using F = TForm2;
  return {
      CaptionLabel("Label29", 16, 55, CaptionOf({&F::MaterialS})),
      At(&F::MaterialS, {200, 13, 89, 22}, 0, 8),
      CaptionLabel("Label30", 44, 95, CaptionOf({&F::DlinaS})),
      At(&F::DlinaS, {200, 41, 89, 22}, 1),
      At(&F::MoshnostTokS, {304, 64, 183, 55}, 4),
      CaptionLabel("Label31", 72, 131, CaptionOf({&F::MoshnostS})),
      At(&F::MoshnostS, {200, 69, 89, 22}, 2),
      CaptionLabel("Label32", 100, 72, CaptionOf({&F::TokS})),
      At(&F::TokS, {200, 97, 89, 22}, 3),
      CaptionLabel("Label33", 128, 183, CaptionOf({&F::KMoshnostS})),
      At(&F::KMoshnostS, {200, 125, 89, 22}, 5),
      At(&F::FazaS, {304, 125, 183, 80}, 6),
      CaptionLabel("Label44", 156, 88, CaptionOf({&F::NaprajenieS})),
      At(&F::NaprajenieS, {200, 153, 89, 22}, 13),
      CaptionLabel("Label34", 184, 211, CaptionOf({&F::DopPoteriS})),
      At(&F::DopPoteriS, {228, 181, 61, 22}, 7),
      CaptionLabel("Label35", 212, 140, TemperatureCaption(&F::TemperaturaS)),
      At(&F::TemperaturaS, {200, 209, 89, 22}, 8),
      CaptionLabel("Label36", 240, 149, CaptionOf({&F::SposobS})),
      At(&F::SposobS, {200, 237, 257, 22}, 16, 8),
      ResultHeading("Label37"),
      CaptionLabel("Label38", 308, 123, CaptionOf({&F::SechenieS})),
      At(&F::SechenieS, {200, 305, 89, 22}, 14),
      CaptionLabel("Label42", 336, 165, CaptionOf({&F::RActivS})),
      At(&F::RActivS, {200, 333, 89, 22}, 11),
      CaptionLabel("Label43", 364, 158, CaptionOf({&F::NaprajenieNS})),
      At(&F::NaprajenieNS, {200, 361, 89, 22}, 12),
      CaptionLabel("Label39", 392, 158, CaptionOf({&F::PoteriS, &F::PoteriPS})),
      At(&F::PoteriS, {200, 389, 89, 22}, 9),
      At(&F::PoteriPS, {306, 389, 89, 22}, 10),
      Slash("Label41", 393),
      At(&F::OshibkaS, {kMargin, 425, 478, 36}, 15),
  };
}

bool IsField(const Element& element) {
  switch (element.kind) {
    case Text:
    case Result:
    case DropDownList:
    case EditableCombo:
      return true;
    default:
      return false;
  }
}

// A caption sits on a field's row when its first line lies within the
// field's height.
bool OnRow(const Element& label, const Element& field) {
  return label.top >= field.top && label.top < field.top + field.height;
}

// The caption label at the left end of the field's row, if any.
const Element* RowCaption(const Page& page, const Element& field) {
  const Element* found = nullptr;
  for (const Element& element : page.elements) {
    if (element.kind == Label && OnRow(element, field) && element.left < field.left &&
        (!found || element.left < found->left)) {
      found = &element;
    }
  }
  return found;
}

// The fields on the same row as the given one, left to right.
std::vector<const Element*> RowFields(const Page& page, const Element& field) {
  std::vector<const Element*> row;
  for (const Element& element : page.elements) {
    if (IsField(element) && element.top == field.top)
      row.push_back(&element);
  }
  std::ranges::sort(row, {}, &Element::left);
  return row;
}

// "Stem, A / B" gives "Stem, A" for the first field of the row and
// "Stem, B" for the second; any other caption names each field whole.
std::string CaptionFor(std::string_view caption, std::size_t place) {
  constexpr std::string_view kUnitsAfter = ", ";
  constexpr std::string_view kUnitBetween = " / ";
  const std::size_t units = caption.rfind(kUnitsAfter);
  if (units == std::string_view::npos ||
      caption.find(kUnitBetween, units) == std::string_view::npos)
    return std::string(caption);
  std::string_view rest = caption.substr(units + kUnitsAfter.size());
  for (std::size_t skipped = 0; skipped < place; ++skipped) {
    const std::size_t next = rest.find(kUnitBetween);
    if (next == std::string_view::npos)
      break;
    rest.remove_prefix(next + kUnitBetween.size());
  }
  const std::string_view unit = rest.substr(0, rest.find(kUnitBetween));
  return std::string(caption.substr(0, units + kUnitsAfter.size())) + std::string(unit);
}

// Each page shows every field of its tab's description once, and no other.
void CheckPage(const Page& page, const Tab& tab) {
  std::vector<Member> described = tab.fields;
  described.push_back(tab.memo);
  std::vector<Member> shown;
  for (const Element& element : page.elements) {
    if (element.field)
      shown.push_back(element.field);
  }
  const auto once = [&](Member field) { return std::ranges::count(shown, field) == 1; };
  if (shown.size() != described.size() || !std::ranges::all_of(described, once))
    throw std::logic_error("the page " + std::string(page.name) +
                           " does not show its tab's fields");
}

std::vector<Page> CheckedPages() {
  static const std::vector<Element> elements[] = {DirectCurrent(), AlternatingCurrent(),
                                                  CableSelection()};
  constexpr std::string_view kNames[] = {"DC", "AC", "Spravka"};
  std::vector<Page> pages;
  for (std::size_t i = 0; i < Tabs().size(); ++i) {
    pages.push_back({kNames[i], Tabs()[i].title, elements[i]});
    CheckPage(pages.back(), Tabs()[i]);
  }
  return pages;
}

}  // namespace

std::vector<FieldCaption> FieldCaptions(const Page& page) {
  std::vector<FieldCaption> captions;
  for (const Element& field : page.elements) {
    if (!IsField(field))
      continue;
    const Element* label = RowCaption(page, field);
    if (!label)
      continue;
    const std::vector<const Element*> row = RowFields(page, field);
    const auto place = static_cast<std::size_t>(std::ranges::find(row, &field) - row.begin());
    captions.push_back({field.name, CaptionFor(label->caption, place), label->name});
  }
  return captions;
}

std::span<const Page> Pages() {
  static const std::vector<Page> pages = CheckedPages();
  return pages;
}

std::span<const Element> PanelElements() {
  static const std::vector<Element> elements = {At(&TForm2::Label40, {1, 10, 142, 17}, -1)};
  return elements;
}

}  // namespace poteri::app
