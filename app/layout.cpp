// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/layout.h"

#include <algorithm>

namespace poteri::app {

namespace {

using enum Widget;

// Tab "Постоянный ток": name, kind, left, top, width, height (pixels from the
// page's corner), Tab place, caption, rows of the open list.
constexpr Element kDC[] = {
    {"Label13", Label, 11, 16, 55, 14, -1, "Материал", 0},
    {"MaterialDC", DropDownList, 200, 13, 145, 22, 1, "", 37},
    {"Label17", Label, 11, 44, 95, 14, -1, "Длина кабеля, м", 0},
    {"DlinaDC", Text, 200, 41, 89, 22, 0, "", 0},
    {"SD", RadioGroup, 304, 64, 183, 55, 14, "", 0},
    {"Label22", Label, 11, 72, 123, 14, -1, "Сечение кабеля, мм²", 0},
    {"SechenieDC", EditableCombo, 200, 69, 89, 22, 12, "", 29},
    {"Label15", Label, 11, 100, 73, 14, -1, "Диаметр, мм", 0},
    {"DiametrDC", Text, 200, 97, 89, 22, 13, "", 0},
    {"MoshnostTokDC", RadioGroup, 304, 123, 183, 80, 3, "", 0},
    {"Label19", Label, 11, 128, 131, 14, -1, "Мощность нагрузки, Вт", 0},
    {"MoshnostDC", Text, 200, 125, 89, 22, 2, "", 0},
    {"Label20", Label, 11, 156, 72, 14, -1, "Сила тока, А", 0},
    {"TokDC", Text, 200, 153, 89, 22, 7, "", 0},
    {"Label28", Label, 11, 184, 167, 14, -1, "Сопротивление нагрузки, Ом", 0},
    {"Soprotivlenie", Text, 200, 181, 89, 22, 15, "", 0},
    {"Label23", Label, 11, 212, 88, 14, -1, "Напряжение, В", 0},
    {"NaprajenieDC", Text, 200, 209, 89, 22, 4, "", 0},
    {"Label18", Label, 11, 240, 140, 14, -1, "Температура, °С (<200)", 0},
    {"TemperaturaDC", Text, 200, 237, 89, 22, 6, "", 0},
    {"Label27", Heading, 11, 269, 132, 17, -1, "Результат расчёта", 0},
    {"Label24", Label, 11, 308, 158, 14, -1, "Потери напряжения, В / %", 0},
    {"Label25", Label, 295, 308, 5, 14, -1, "/", 0},
    {"PoteriDC", Result, 200, 305, 89, 22, 8, "", 0},
    {"PoteriPDC", Result, 306, 305, 89, 22, 9, "", 0},
    {"Label14", Label, 11, 336, 165, 14, -1, "Сопротивление провода, Ом", 0},
    {"RActivDC", Result, 200, 333, 89, 22, 5, "", 0},
    {"Label26", Label, 11, 364, 158, 14, -1, "Напряжение на нагрузке, В", 0},
    {"NaprajenieNDC", Result, 200, 361, 89, 22, 10, "", 0},
    {"OshibkaDC", Memo, 11, 425, 478, 33, 11, "", 0},
};

// Tab "Переменный ток", columns as above.
constexpr Element kAC[] = {
    {"Label1", Label, 11, 16, 55, 14, -1, "Материал", 0},
    {"MaterialAC", DropDownList, 200, 13, 89, 22, 3, "", 8},
    {"Label2", Label, 11, 44, 95, 14, -1, "Длина кабеля, м", 0},
    {"DlinaAC", Text, 200, 41, 89, 22, 0, "", 0},
    {"Label7", Label, 11, 72, 123, 14, -1, "Сечение кабеля, мм²", 0},
    {"SechenieAC", DropDownList, 200, 69, 89, 22, 9, "", 18},
    {"MoshnostTokAC", RadioGroup, 304, 92, 183, 55, 5, "", 0},
    {"Label4", Label, 11, 100, 131, 14, -1, "Мощность нагрузки, Вт", 0},
    {"MoshnostAC", Text, 200, 97, 89, 22, 4, "", 0},
    {"Label5", Label, 11, 128, 72, 14, -1, "Сила тока, А", 0},
    {"TokAC", Text, 200, 125, 89, 22, 11, "", 0},
    {"FazaAC", RadioGroup, 304, 151, 183, 80, 1, "", 0},
    {"Label9", Label, 11, 156, 88, 14, -1, "Напряжение, В", 0},
    {"NaprajenieAC", Text, 200, 153, 89, 22, 6, "", 0},
    {"Label6", Label, 11, 184, 183, 14, -1, "Коэффициент мощности (cosφ)", 0},
    {"KMoshnostAC", Text, 200, 181, 89, 22, 2, "", 0},
    {"Label3", Label, 11, 212, 140, 14, -1, "Температура, °С (<200)", 0},
    {"TemperaturaAC", Text, 200, 209, 89, 22, 10, "", 0},
    {"Label21", Heading, 11, 269, 132, 17, -1, "Результат расчёта", 0},
    {"Label16", Label, 11, 308, 158, 14, -1, "Потери напряжения, В / %", 0},
    {"Label8", Label, 295, 308, 5, 14, -1, "/", 0},
    {"PoteriAC", Result, 200, 305, 89, 22, 12, "", 0},
    {"PoteriPAC", Result, 306, 305, 89, 22, 13, "", 0},
    {"Label10", Label, 11, 336, 165, 14, -1, "Сопротивление провода, Ом", 0},
    {"RActivAC", Result, 200, 333, 89, 22, 7, "", 0},
    {"Label11", Label, 11, 364, 155, 14, -1, "Реактивная мощность, ВАр", 0},
    {"RMoshnostAC", Result, 200, 361, 89, 22, 8, "", 0},
    {"Label12", Label, 11, 392, 158, 14, -1, "Напряжение на нагрузке, В", 0},
    {"NaprajenieNAC", Result, 200, 389, 89, 22, 14, "", 0},
    {"OshibkaAC", Memo, 11, 425, 478, 36, 15, "", 0},
};

// Tab "Подбор кабеля", columns as above.
constexpr Element kSelection[] = {
    {"Label29", Label, 11, 16, 55, 14, -1, "Материал", 0},
    {"MaterialS", DropDownList, 200, 13, 89, 22, 0, "", 8},
    {"Label30", Label, 11, 44, 95, 14, -1, "Длина кабеля, м", 0},
    {"DlinaS", Text, 200, 41, 89, 22, 1, "", 0},
    {"MoshnostTokS", RadioGroup, 304, 64, 183, 55, 4, "", 0},
    {"Label31", Label, 11, 72, 131, 14, -1, "Мощность нагрузки, Вт", 0},
    {"MoshnostS", Text, 200, 69, 89, 22, 2, "", 0},
    {"Label32", Label, 11, 100, 72, 14, -1, "Сила тока, А", 0},
    {"TokS", Text, 200, 97, 89, 22, 3, "", 0},
    {"Label33", Label, 11, 128, 183, 14, -1, "Коэффициент мощности (cosφ)", 0},
    {"KMoshnostS", Text, 200, 125, 89, 22, 5, "", 0},
    {"FazaS", RadioGroup, 304, 125, 183, 80, 6, "", 0},
    {"Label44", Label, 11, 156, 88, 14, -1, "Напряжение, В", 0},
    {"NaprajenieS", Text, 200, 153, 89, 22, 13, "", 0},
    {"Label34", Label, 11, 184, 211, 14, -1, "Допустимые потери напряжения, %", 0},
    {"DopPoteriS", Text, 228, 181, 61, 22, 7, "", 0},
    {"Label35", Label, 11, 212, 140, 14, -1, "Температура, °С (<200)", 0},
    {"TemperaturaS", Text, 200, 209, 89, 22, 8, "", 0},
    {"Label36", Label, 11, 240, 149, 14, -1, "Способ прокладки кабеля", 0},
    {"SposobS", DropDownList, 200, 237, 257, 22, 16, "", 8},
    {"Label37", Heading, 11, 269, 132, 17, -1, "Результат расчёта", 0},
    {"Label38", Label, 11, 308, 123, 14, -1, "Сечение кабеля, мм²", 0},
    {"SechenieS", Result, 200, 305, 89, 22, 14, "", 0},
    {"Label42", Label, 11, 336, 165, 14, -1, "Сопротивление провода, Ом", 0},
    {"RActivS", Result, 200, 333, 89, 22, 11, "", 0},
    {"Label43", Label, 11, 364, 158, 14, -1, "Напряжение на нагрузке, В", 0},
    {"NaprajenieNS", Result, 200, 361, 89, 22, 12, "", 0},
    {"Label39", Label, 11, 392, 158, 14, -1, "Потери напряжения, В / %", 0},
    {"PoteriS", Result, 200, 389, 89, 22, 9, "", 0},
    {"PoteriPS", Result, 306, 389, 89, 22, 10, "", 0},
    {"Label41", Label, 295, 393, 5, 14, -1, "/", 0},
    {"OshibkaS", Memo, 11, 425, 478, 36, 15, "", 0},
};

// The tab pages: name, caption on the tab, elements.
constexpr Page kPages[] = {
    {"DC", "Постоянный ток", kDC},
    {"AC", "Переменный ток", kAC},
    {"Spravka", "Подбор кабеля", kSelection},
};

// The panel's one element, in pixels from the panel's corner; its text is the
// form's.
constexpr Element kPanelElements[] = {
    {"Label40", Credit, 1, 10, 142, 17, -1, "", 0},
};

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
  return kPages;
}

std::span<const Element> PanelElements() {
  return kPanelElements;
}

}  // namespace poteri::app
