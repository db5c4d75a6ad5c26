// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "calc/description.h"
#include "calc/tform2.h"

namespace poteri {

// The registry of the calculator's tabs, in the order of the window's pages.
// The window's pages and screenshots, the command line's subcommands and
// help, the fuzzers and the tests go through it; nothing else names a tab.
// Each description is checked when the list is first read.
std::span<const Tab> Tabs();
// The tab of a subcommand, or null.
const Tab* FindTab(std::string_view command);
// The tabs as registered, before their check, which makes a form: what a
// form's construction reads.
std::span<const Tab> RegisteredTabs();

// Raises std::logic_error, naming the tab and what is amiss, unless
// everything the description names by a field is one of its fields, every
// field shown has a caption and a unit with a symbol, no result column takes
// the name of another column, and it has a calculation and a page.
void CheckDescription(const Tab& tab);

// A form with the fields of every tab, in its initial state.
std::unique_ptr<TForm2> NewForm();
// One such form that nothing changes, to read names, kinds and initial
// states from.
const TForm2& FreshForm();

// The tabs, and how to make the form that holds their fields.
struct TabSet {
  std::vector<Tab> tabs;
  std::function<std::unique_ptr<TForm2>()> newForm;
};
// The program's own: the tabs of calc/dc, calc/ac and calc/selection on a
// TForm2.
TabSet ProgramTabs();
// For a test that adds a tab of its own, whose fields are members of a form
// derived from TForm2: the set the registry holds from then on. It must come
// before anything reads the tabs, and is refused after.
void UseTabs(TabSet tabs);

}  // namespace poteri
