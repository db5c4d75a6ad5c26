// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/tform2.h"

#include "calc/tabs.h"

namespace poteri {

TForm2::TForm2() {
  // Each tab gives its fields their initial state before it attaches its
  // handlers, and no initial state raises an event: building the form runs
  // nothing.
  for (const Tab& tab : RegisteredTabs()) {
    if (tab.build)
      (this->*tab.build)();
  }
  Label40.InitText(kMakerCredit);
  Wire({{Label40, &TForm2::BitBtn1Click}});
  OnActivate([this](Object* sender) { FormActivate(sender); });
}

void TForm2::Wire(std::initializer_list<Wiring> wiring) {
  for (const auto& [field, handler] : wiring) {
    field.OnEvent([this, handler = handler](Object* sender) { (this->*handler)(sender); });
  }
}

void TForm2::FilterKeys(std::initializer_list<Field*> fields) {
  for (Field* field : fields) {
    field->OnKeyPress([this](Object* sender, char32_t& key) { KeyPress(sender, key); });
  }
}

// The first calculation of every tab, when the window first takes the focus.
void TForm2::FormActivate(Object*) {
  for (const Tab& tab : Tabs()) (this->*tab.recalculate)(this);
}

}  // namespace poteri
