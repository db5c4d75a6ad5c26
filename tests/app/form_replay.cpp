// SPDX-License-Identifier: GPL-3.0-or-later
// Plays user actions on the headless form, one a line on standard input, and
// prints after each what every field holds, one JSON object a line, so that
// the same actions played into the real window can be compared with it:
//
//   fields                          each page's fields: name, kind, page, caption, items
//   reset                           a fresh form, activated as the window is shown
//   type NAME START LENGTH KEYS     keys typed at a selection, 30 ms apart
//   delete NAME START LENGTH        the Delete key pressed at a selection
//   paste NAME START LENGTH TEXT    a text pasted over a selection
//   choose NAME INDEX               an item of a list or a radio group chosen
//
// Each action comes a second after the one before. KEYS and TEXT are code
// points in decimal separated by commas, "-" for none; selections count
// characters.

#include <algorithm>
#include <chrono>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/layout.h"
#include "calc/description.h"
#include "calc/tform2.h"
#include "cli/json_writer.h"

namespace poteri {
namespace {

using namespace std::chrono_literals;
using cli::JsonWriter;

std::string_view KindName(FieldKind kind) {
  switch (kind) {
    case FieldKind::Text:
      return "text";
    case FieldKind::Result:
      return "result";
    case FieldKind::DropDownList:
      return "list";
    case FieldKind::EditableCombo:
      return "combo";
    case FieldKind::RadioGroup:
      return "radio";
    case FieldKind::Memo:
      return "memo";
    case FieldKind::Label:
      return "label";
  }
  return "";
}

void Strings(JsonWriter& json, const std::vector<std::string>& texts) {
  json.BeginArray();
  for (const std::string& text : texts) json.String(text);
  json.EndArray();
}

// Each page's fields in the order of the page, with the caption that names
// each to a screen reader (none for a radio group or a memo).
void PrintFields() {
  JsonWriter json;
  json.BeginArray();
  const TForm2 form;
  for (std::size_t page = 0; page < app::Pages().size(); ++page) {
    const auto captions = app::FieldCaptions(app::Pages()[page]);
    for (const Element& element : app::Pages()[page].elements) {
      if (!element.field)
        continue;
      const Field& field = form.*element.field;
      json.BeginObject().Key("name").String(field.Name());
      json.Key("kind").String(KindName(field.Kind()));
      json.Key("page").Number(static_cast<double>(page));
      json.Key("tab").String(app::Pages()[page].caption);
      json.Key("caption");
      const auto caption = std::ranges::find(captions, element.name, &app::FieldCaption::field);
      if (caption == captions.end()) {
        json.Null();
      } else {
        json.String(caption->caption);
      }
      json.Key("filtered").Bool(field.HasKeyFilter());
      json.Key("items");
      Strings(json, field.Items());
      json.EndObject();
    }
  }
  json.EndArray();
  std::cout << json.Text() << '\n';
}

std::u32string CodePoints(const std::string& list) {
  std::u32string text;
  if (list == "-")
    return text;
  std::istringstream in(list);
  std::string number;
  while (std::getline(in, number, ',')) text += static_cast<char32_t>(std::stoul(number));
  return text;
}

class Replay : public Platform {
 public:
  void Reset() {
    form_ = std::make_unique<TForm2>();
    form_->SetPlatform(this);
    form_->SetClock([this] { return now_; });
    keys_.clear();
    boxes_.clear();
    form_->Activate();
    Print();
  }

  void Play(std::istringstream& command, const std::string& action) {
    keys_.clear();
    boxes_.clear();
    now_ += 1s;
    std::string name;
    command >> name;
    Field& field = (*form_).*FieldNamed(name);
    if (action == "choose") {
      int index = -1;
      command >> index;
      form_->ChooseItem(field, index);
      Print();
      return;
    }
    Selection selection;
    std::string argument = "-";
    command >> selection.start >> selection.length >> argument;
    if (action == "type") {
      for (const char32_t key : CodePoints(argument)) {
        const std::size_t before = boxes_.size();
        form_->TypeKey(field, key, selection);
        keys_.push_back({field.Text(), selection, {boxes_.begin() + before, boxes_.end()}});
        now_ += 30ms;
      }
    } else if (action == "delete") {
      form_->PressDelete(field, selection);
    } else if (action == "paste") {
      std::u32string text = ToUtf32(field.Text());
      selection.start = std::min(selection.start, text.size());
      text.replace(selection.start, selection.length, CodePoints(argument));
      form_->EditText(field, ToUtf8(text));
    }
    Print();
  }

  void ShowError(const std::string& text) override { boxes_.push_back(text); }
  void OpenUrl(const std::string&) override {}

 private:
  // A typed key: the text it left, the selection and the error boxes it
  // showed.
  struct Key {
    std::string text;
    Selection selection;
    std::vector<std::string> boxes;
  };

  void Print() const {
    JsonWriter json;
    json.BeginObject().Key("fields").BeginObject();
    for (const Field* field : form_->Fields()) {
      json.Key(field->Name()).BeginObject();
      json.Key("text").String(field->Text());
      json.Key("item").Number(field->ItemIndex());
      json.Key("enabled").Bool(field->Enabled());
      json.Key("visible").Bool(field->Visible());
      json.Key("lines");
      Strings(json, field->Lines());
      json.EndObject();
    }
    json.EndObject().Key("boxes");
    Strings(json, boxes_);
    json.Key("keys").BeginArray();
    for (const Key& key : keys_) {
      json.BeginObject().Key("text").String(key.text);
      json.Key("selection").BeginArray();
      json.Number(static_cast<double>(key.selection.start));
      json.Number(static_cast<double>(key.selection.length)).EndArray();
      json.Key("boxes");
      Strings(json, key.boxes);
      json.EndObject();
    }
    json.EndArray().EndObject();
    std::cout << json.Text() << std::endl;
  }

  std::unique_ptr<TForm2> form_;
  std::chrono::milliseconds now_{100000};
  std::vector<Key> keys_;
  std::vector<std::string> boxes_;
};

}  // namespace
}  // namespace poteri

int main() {
  poteri::Replay replay;
  std::string line;
  while (std::getline(std::cin, line)) {
    std::istringstream command(line);
    std::string action;
    command >> action;
    if (action == "fields") {
      poteri::PrintFields();
    } else if (action == "reset") {
      replay.Reset();
    } else if (!action.empty()) {
      replay.Play(command, action);
    }
  }
  return 0;
}
