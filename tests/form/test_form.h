// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "form/form.h"

namespace poteri::testing {

// A form of a few fields whose handlers only write down what ran, so that the
// machinery's rules show apart from any calculator's.
class TestForm : public Form {
 public:
  TestForm() {
    Combo.InitItems({"Alpha", "Alpine", "Beta"}, -1);
    Fruit.InitItems({"Apple", "Apricot", "Berry", "Ёлка", "Дыня"}, 0);
    Size.InitItems({"Small", "Large"}, 0);
    Group.InitItems({"first", "second", "third"}, 0);
    Gauge.InitItems({"0,50", "1,00", "1,50", "10,0", "120,0"}, -1);
    Bore.InitItems({"0,50", "0,75", "1,00", "1,50", "15,00"}, 0);
    Notes.InitLines({"Notes"});
    for (Field* field : {&Text, &Echo, &Combo, &Fruit, &Size, &Group, &Link, &Gauge, &Bore}) {
      field->OnEvent([this, field](Object* sender) { Ran(*field, sender); });
    }
    Text.OnKeyPress([this](Object*, char32_t& key) { Filter(key); });
    for (Field* numbers : {&Gauge, &Bore}) {
      numbers->OnKeyPress([](Object*, char32_t& key) {
        if (IsSeparatorKey(key))
          key = 0;
      });
    }
    OnActivate([this](Object*) { log.push_back("activated"); });
  }

  Field Text{*this, "Text", FieldKind::Text};
  // Written from code only, by the text field's handler.
  Field Echo{*this, "Echo", FieldKind::Result};
  Field Combo{*this, "Combo", FieldKind::EditableCombo};
  Field Fruit{*this, "Fruit", FieldKind::DropDownList};
  Field Size{*this, "Size", FieldKind::DropDownList};
  Field Group{*this, "Group", FieldKind::RadioGroup};
  Field Link{*this, "Link", FieldKind::Label};
  Field Notes{*this, "Notes", FieldKind::Memo};
  // A combo and a list of numbers whose key filter swallows every decimal
  // separator, so that only the type-ahead acts on one.
  Field Gauge{*this, "Gauge", FieldKind::EditableCombo};
  Field Bore{*this, "Bore", FieldKind::DropDownList};

  // Each run of a handler as "Name=text" (a radio group: "Name#index") and
  // the keys the filter saw. The text field's handler writes "echo " and its
  // text into Echo, then adds "Text done" once that nested write returns.
  std::vector<std::string> log;
  std::u32string filtered;

  // A handler whose field's text ends so fails once its work is done.
  static constexpr std::string_view kFailing = "fail";

 private:
  void Ran(const Field& field, Object* sender) {
    if (sender != &field)
      log.push_back("wrong sender");
    log.push_back(field.Kind() == FieldKind::RadioGroup
                      ? field.Name() + "#" + std::to_string(field.ItemIndex())
                      : field.Name() + "=" + field.Text());
    if (&field == &Text) {
      Echo.SetText("echo " + Text.Text());
      log.push_back("Text done");
    }
    if (field.Text().ends_with(kFailing))
      throw FormError(field.Name() + " failed");
  }

  // Swallows x and turns a point into a comma.
  void Filter(char32_t& key) {
    filtered += key;
    if (key == U'x')
      key = 0;
    if (key == U'.')
      key = U',';
  }
};

}  // namespace poteri::testing
