// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/look/window_size.h"
#include "calc/description.h"
#include "calc/page.h"

namespace poteri::app {

// A tab's page: its name among the widgets, its caption on the row of tabs,
// and its elements.
struct Page {
  std::string_view name;
  std::string_view caption;
  std::vector<Element> elements;
};

// The page of each tab, in the order of the tabs.
std::span<const Page> Pages();

// Whether the element is a field: one that is typed into, chosen from or
// read as a result.
bool IsField(const Element& element);
// Whether a caption sits on a field's row: its first line lies within the
// field's height.
bool OnRow(const Element& label, const Element& field);

// A field and the caption that names it to a screen reader.
struct FieldCaption {
  std::string_view field;
  std::string caption;
  std::string_view label;  // the caption label's name
};

// The caption of each field that has one: the caption label at the start of
// the field's row. Where one caption serves several fields of a row, as
// "Потери напряжения, В / %" does, each field gets the stem with its own unit:
// "Потери напряжения, В" and "Потери напряжения, %".
std::vector<FieldCaption> FieldCaptions(const Page& page);

// The panel over the right end of the row of tabs, which holds the credit line.
std::span<const Element> PanelElements();

// Where the credit panel goes over a row of tabs that ends at tabsEnd, its
// line textWidth wide, in the window's pixels: at its own place while the
// tabs leave it room, else right after them, at most so far right that its
// line still ends over the page; a row of tabs that reaches further is cut
// to rowWidth and scrolls under it.
struct PanelPlace {
  int left;
  std::optional<int> rowWidth;
};
PanelPlace PlacePanel(int tabsEnd, int textWidth);

// The window's own geometry, in device-independent pixels.
inline constexpr Box kPageControl{8, 16, 506, 497};
inline constexpr Box kPanel{344, 6, 157, 27};
// The least room between the last tab and the credit line.
inline constexpr int kCreditGap = 12;

inline constexpr std::string_view kCaption = " Расчёт потерь напряжения";

}  // namespace poteri::app
