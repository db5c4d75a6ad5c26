// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <windows.h>

#include <cstddef>
#include <vector>

#include "app/layout.h"
#include "calc/tform2.h"
#include "win/window/look.h"

namespace poteri::win {

// One element of a page as the window's control: a caption, or the control
// of a field (a radio group's frame and its buttons).
struct Control {
  const Element* element;
  HWND window;
  std::vector<HWND> buttons;
};

// The identifier of a field's control: the field's place among the form's
// fields, a hundred apart, so that a radio group's buttons follow its frame.
inline constexpr int kFirstFieldId = 1000;
inline constexpr int kFieldIdStep = 100;
int FieldId(const Form& form, const Field& field);
inline int ButtonId(int groupId, int item) {
  return groupId + 1 + item;
}

// Makes the controls of a page's elements as children of parent, in the Tab
// sequence of their elements, the labels on a field's row before it: the
// system names an edit or a list by the label before it. Radio groups take
// their items, and the credit line its text, from the form.
std::vector<Control> MakeControls(const app::Page& page, HWND parent, const TForm2& form);

// Places the controls at the density given and sets their fonts; again
// whenever the density changes.
void Place(const std::vector<Control>& controls, const Scale& scale, const Fonts& fonts);

}  // namespace poteri::win
