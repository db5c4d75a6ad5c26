// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/layout.h"

#include <algorithm>
#include <stdexcept>

#include "calc/tabs.h"

namespace poteri::app {

bool IsField(const Element& element) {
  switch (element.kind) {
    case Widget::Text:
    case Widget::Result:
    case Widget::DropDownList:
    case Widget::EditableCombo:
      return true;
    default:
      return false;
  }
}

// The lower bound is exclusive: for a field at top 100 with height 21, a label whose top is 120 is
// on the row and one at 121 is not.
bool OnRow(const Element& label, const Element& field) {
  return label.top >= field.top && label.top < field.top + field.height;
}

namespace {

using enum Widget;

// The caption label at the left end of the field's row, if any.
const Element* RowCaption(const Page& page, const Element& field) {
  const Element* found = nullptr;
  for (const Element& element : page.elements) {
    // Of several labels to the field's left the leftmost wins, so the second field of a row still
    // finds the caption at the row's start. On equal left edges the earlier element stays.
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
    // Tops must match exactly here, unlike in OnRow: a field one pixel lower counts as a row of
    // its own and takes the first unit.
    if (IsField(element) && element.top == field.top)
      row.push_back(&element);
  }
  // Elements may be listed in any order; the position after sorting is what picks the unit in
  // CaptionFor.
  std::ranges::sort(row, {}, &Element::left);
  return row;
}

// "Stem, A / B" gives "Stem, A" for the first field of the row and
// "Stem, B" for the second; any other caption names each field whole.
std::string CaptionFor(std::string_view caption, std::size_t place) {
  constexpr std::string_view kUnitsAfter = ", ";
  constexpr std::string_view kUnitBetween = " / ";
  // The last comma is taken, so the stem may hold commas itself, and a slash before that comma
  // does not split the caption.
  const std::size_t units = caption.rfind(kUnitsAfter);
  if (units == std::string_view::npos ||
      caption.find(kUnitBetween, units) == std::string_view::npos)
    return std::string(caption);
  std::string_view rest = caption.substr(units + kUnitsAfter.size());
  // For "Потери напряжения, В / %" place 0 leaves "В / %" and place 1 leaves "%". A place past the
  // last unit stops there and repeats that unit.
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
  // With equal sizes and distinct described fields, finding each one exactly once leaves no room
  // for a foreign field.
  const auto once = [&](Member field) { return std::ranges::count(shown, field) == 1; };
  if (shown.size() != described.size() || !std::ranges::all_of(described, once))
    throw std::logic_error("the page " + std::string(page.name) +
                           " does not show its tab's fields");
}

std::vector<Page> CheckedPages() {
  std::vector<Page> pages;
  for (const Tab& tab : Tabs()) {
    pages.push_back({tab.page, tab.title, tab.layout()});
    CheckPage(pages.back(), tab);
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
    // The search compares addresses, so RowFields must point into this same page's elements, not
    // at copies.
    const auto place = static_cast<std::size_t>(std::ranges::find(row, &field) - row.begin());
    captions.push_back({field.name, CaptionFor(label->caption, place), label->name});
  }
  return captions;
}

std::span<const Page> Pages() {
  // Built and checked on the first call, then left unchanged, so the returned spans stay valid. A
  // failed check throws out of that call, and the next call builds again.
  static const std::vector<Page> pages = CheckedPages();
  return pages;
}

std::span<const Element> PanelElements() {
  static const std::vector<Element> elements = {At(&TForm2::Label40, {1, 10, 142, 17}, -1)};
  return elements;
}

PanelPlace PlacePanel(int tabsEnd, int textWidth) {
  const int creditLeft = PanelElements().front().left;
  const int pageEnd = kPageControl.left + kPageControl.width;
  const int furthest = pageEnd - textWidth - creditLeft;
  const int after = tabsEnd + kCreditGap - creditLeft;
  if (after <= furthest)
    return {std::max(kPanel.left, after), std::nullopt};
  return {furthest, furthest + creditLeft - kCreditGap - kPageControl.left};
}

}  // namespace poteri::app
