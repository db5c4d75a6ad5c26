// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "calc/tform2.h"

namespace poteri {

// A tab's page of the window, as data: the window makes one widget of each
// element, in its box and its place in the Tab sequence. The calculator
// itself never reads it; it lives with the tab so that a tab has one home.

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

// A box in device-independent pixels from its parent's corner.
struct Box {
  int left;
  int top;
  int width;
  int height;
};

// Captions, the heading and the memo start at the page's left margin.
inline constexpr int kMargin = 11;

// The pieces every page is made of.

// A field's widget, named and shown as the field is.
Element At(Member field, Box box, int tabOrder, int listRows = 0);
// A caption at the start of its row, at the page's left margin.
Element CaptionLabel(std::string_view name, int top, int width, std::string text);
// The caption of a row of fields: the first field's caption with each
// field's unit, "Потери напряжения, В / %".
std::string CaptionOf(std::initializer_list<Member> fields);
// A temperature's caption, with the bound of the figures the calculation takes.
std::string TemperatureCaption(Member field);
// "Результат расчёта" over the results.
Element ResultHeading(std::string_view name);
// The slash between a loss in volts and the same loss in per cent.
Element Slash(std::string_view name, int top);

}  // namespace poteri
