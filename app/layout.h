// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/window_size.h"
#include "calc/description.h"

namespace poteri::app {

// What a row of a page's layout becomes in the window.
enum class Widget {
  Label,          // plain caption
  Heading,        // bold caption, centred in its cell
  Text,           // single-line edit
  Result,         // read-only single-line edit
  DropDownList,   // list without free text
  EditableCombo,  // list with free text
  RadioGroup,     // radio buttons in one column under a frame without a caption
  Memo,           // error memo
  Credit,         // the maker's clickable credit line
};

// One element of a page: a caption label, or the widget of a form field,
// which carries the field's own name so that the binder finds it.
struct Element {
  std::string_view name;
  Widget kind;
  int left;
  int top;
  int width;
  int height;
  int tabOrder;         // place in the page's Tab sequence; -1 for labels
  std::string caption;  // labels only; a field's text comes from the form
  int listRows;         // rows the open list shows; 0 for anything but lists
  Member field;         // the field shown; null for labels
};

struct Page {
  std::string_view name;
  std::string_view caption;
  std::span<const Element> elements;
};

// The three tab pages of the page control, in tab order.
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
struct Box {
  int left;
  int top;
  int width;
  int height;
};
inline constexpr Box kPageControl{8, 16, 506, 497};
inline constexpr Box kPanel{344, 6, 157, 27};

inline constexpr std::string_view kCaption = " Расчёт потерь напряжения";

}  // namespace poteri::app
