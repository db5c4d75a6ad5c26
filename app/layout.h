// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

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

// The window's own geometry, in device-independent pixels.
inline constexpr Box kPageControl{8, 16, 506, 497};
inline constexpr Box kPanel{344, 6, 157, 27};

inline constexpr std::string_view kCaption = " Расчёт потерь напряжения";

}  // namespace poteri::app
