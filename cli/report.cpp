// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/report.h"

#include <algorithm>

#include "form/utf8.h"

namespace poteri::cli {

namespace {

// A caption whose fields are all empty shows a dash.
std::string Joined(const Calculation& calculation, const Caption& caption) {
  const std::string text = ShownUnder(calculation, caption);
  return text == " / " || text.empty() ? "—" : text;
}

}  // namespace

std::string ShownUnder(const Calculation& calculation, const Caption& caption) {
  std::string text;
  for (Member field : caption.fields) {
    // The separator is added only once there is text before it: "5" and "2" give "5 / 2", an empty
    // field followed by "2" gives just "2", and fields that are all empty give an empty string.
    if (!text.empty())
      text += " / ";
    text += calculation.Shown(field);
  }
  return text;
}

void WriteTable(std::ostream& out, const Calculation& calculation) {
  const Tab& tab = calculation.GetTab();
  // Each line's caption and its text; an empty caption stands for a blank line.
  std::vector<std::pair<std::string, std::string>> lines;
  for (Member field : tab.fields) {
    const Role role = RoleOf(tab, field);
    // Inputs that the chosen mode has disabled are left out here; the loop over tab.derived lists
    // them below the blank line.
    if ((role == Role::Input || role == Role::DerivedInput) &&
        (calculation.Form().*field).Enabled()) {
      const FieldLabel& label = LabelOf(field);
      std::string caption(label.caption);
      if (!label.unit.empty())
        caption += ", " + std::string(label.unit);
      lines.emplace_back(std::move(caption), calculation.Shown(field));
    }
  }
  lines.emplace_back();
  for (const Caption& caption : tab.derived) {
    // The first field decides for the whole caption. While it is enabled, the loop above has
    // already listed it as an input, and a second line would repeat it.
    if (!(calculation.Form().*caption.fields.front()).Enabled())
      lines.emplace_back(caption.text, Joined(calculation, caption));
  }
  for (const Caption& caption : tab.results)
    lines.emplace_back(caption.text, Joined(calculation, caption));

  std::size_t width = 0;
  // Columns are measured with Width because a Cyrillic letter takes two bytes in UTF-8, so size()
  // would misalign them. With a widest caption of 20, one of 12 gets 10 spaces, and the widest
  // itself gets 2.
  for (const auto& [caption, text] : lines) width = std::max(width, Width(caption));
  out << tab.title << '\n';
  for (const auto& [caption, text] : lines) {
    if (caption.empty())
      out << '\n';
    else
      out << caption << std::string(width + 2 - Width(caption), ' ') << text << '\n';
  }
  if (const auto message = calculation.Message())
    out << *message << '\n';
}

std::string JsonReport(const Calculation& calculation, const std::vector<HandlerWorking>* working) {
  const Tab& tab = calculation.GetTab();
  JsonWriter json;
  json.BeginObject().Key("tab").String(tab.command);
  json.Key("fields").BeginObject();
  for (Member field : tab.fields) json.Key(NameOf(field)).String(calculation.Shown(field));
  json.EndObject();
  json.Key("message");
  if (const auto message = calculation.Message()) {
    json.String(*message);
  } else {
    json.Null();
  }
  json.Key("errors").BeginArray();
  for (const std::string& error : calculation.Errors()) json.String(error);
  json.EndArray();
  // A null pointer leaves the key out; an empty list still writes "explain".
  if (working) {
    json.Key("explain");
    WriteWorking(json, *working);
  }
  json.EndObject();
  return json.Text();
}

}  // namespace poteri::cli
