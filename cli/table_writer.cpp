// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/table_writer.h"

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
    if (!text.empty())
      text += " / ";
    text += calculation.Shown(field);
  }
  return text;
}

void WriteTable(std::ostream& out, const Calculation& calculation) {
  const Tab& tab = calculation.GetTab();
  std::vector<const Caption*> lines;
  for (const Caption& caption : tab.derived) {
    if (!(calculation.Form().*caption.fields.front()).Enabled())
      lines.push_back(&caption);
  }
  for (const Caption& caption : tab.results) lines.push_back(&caption);

  std::size_t width = 0;
  for (const Caption* caption : lines) width = std::max(width, Width(caption->text));
  out << tab.title << '\n';
  for (const Caption* caption : lines) {
    out << caption->text << std::string(width + 2 - Width(caption->text), ' ')
        << Joined(calculation, *caption) << '\n';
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
  if (working) {
    json.Key("explain");
    WriteWorking(json, *working);
  }
  json.EndObject();
  return json.Text();
}

}  // namespace poteri::cli
