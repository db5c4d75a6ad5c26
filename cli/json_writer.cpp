// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/json_writer.h"

#include <charconv>
#include <cmath>

#include "calc/quantities.h"
#include "cli/status.h"
#include "form/utf8.h"

namespace poteri::cli {

// Builds a calculation's JSON document in one growing string, with commas placed by the writer
// rather than by its callers. CalculationJson opens the object through WriteHead, adds inputs,
// results, message, errors and any recorded working, then closes it. The helpers share one
// JsonWriter by reference, so each must leave it where the next one continues. Keys and values
// pass through BeforeValue, which reads afterKey_ and the top of empty_; Begin and End calls must
// therefore pair up, and a key needs exactly one value after it.
void JsonWriter::BeforeValue() {
  // The key has already placed any comma, so its value only clears the flag. In {"a":1,"b":2} the
  // comma comes from Key("b"), which finds empty_.back() false.
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (!empty_.empty()) {
    if (!empty_.back())
      out_ += ',';
    empty_.back() = false;
  }
}

// BeforeValue must run before the push, because the comma belongs to the enclosing level; the new
// level then starts empty.
JsonWriter& JsonWriter::Open(char bracket) {
  BeforeValue();
  out_ += bracket;
  empty_.push_back(true);
  return *this;
}

// Needs an open level to pop. The parent takes no change here, as Open already marked it
// non-empty.
JsonWriter& JsonWriter::Close(char bracket) {
  out_ += bracket;
  empty_.pop_back();
  return *this;
}

JsonWriter& JsonWriter::BeginObject() {
  return Open('{');
}

JsonWriter& JsonWriter::EndObject() {
  return Close('}');
}

JsonWriter& JsonWriter::BeginArray() {
  return Open('[');
}

JsonWriter& JsonWriter::EndArray() {
  return Close(']');
}

JsonWriter& JsonWriter::Key(std::string_view key) {
  BeforeValue();
  Quote(key);
  out_ += ':';
  afterKey_ = true;
  return *this;
}

JsonWriter& JsonWriter::String(std::string_view text) {
  BeforeValue();
  Quote(text);
  return *this;
}

JsonWriter& JsonWriter::Number(double value) {
  // JSON has no infinity and no NaN.
  if (!std::isfinite(value))
    return Null();
  // Must come after the check above: Null calls BeforeValue itself, and a second call would add a
  // stray comma.
  BeforeValue();
  // The shortest form of a double takes at most 24 characters, as in -2.2250738585072014e-308, so
  // the conversion cannot run out of room.
  char buffer[32];
  // The shortest text that reads back as the same double, in the C locale.
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  out_.append(buffer, end);
  return *this;
}

JsonWriter& JsonWriter::Bool(bool value) {
  BeforeValue();
  out_ += value ? "true" : "false";
  return *this;
}

JsonWriter& JsonWriter::Null() {
  BeforeValue();
  out_ += "null";
  return *this;
}

void JsonWriter::Quote(std::string_view text) {
  out_ += '"';
  while (!text.empty()) {
    const unsigned char c = text[0];
    const std::size_t length = SequenceLength(text);
    // Length 0 marks a byte that begins no valid sequence; dropping only that byte lets reading
    // resume at the next.
    if (length == 0) {
      out_ += kReplacementUtf8;
      text.remove_prefix(1);
      continue;
    }
    if (c == '"' || c == '\\') {
      out_ += '\\';
      out_ += static_cast<char>(c);
    } else if (c == '\n') {
      out_ += "\\n";
    } else if (c == '\t') {
      out_ += "\\t";
    } else if (c < 0x20 || c == 0x7F) {
      static constexpr char kHex[] = "0123456789abcdef";
      out_ += "\\u00";
      out_ += kHex[c >> 4];
      out_ += kHex[c & 0xF];
    } else {
      out_.append(text.substr(0, length));
    }
    text.remove_prefix(length);
  }
  out_ += '"';
}

namespace {

// The verdict as a JSON value names it.
constexpr std::string_view VerdictName(Verdict verdict) {
  switch (verdict) {
    case Verdict::FailsLoss:
      return "loss";
    case Verdict::FailsCurrent:
      return "current";
    case Verdict::Chosen:
      return "chosen";
    case Verdict::Stopped:
      break;
  }
  return "stopped";
}

// A unit of the working as JSON gives every unit, by its international
// symbol.
std::string_view Symbol(std::string_view unit) {
  const std::string_view* symbol = UnitSymbol(unit);
  return symbol ? *symbol : unit;
}

void WriteSteps(JsonWriter& json, const std::vector<WorkingStep>& steps) {
  json.Key("steps").BeginArray();
  for (const WorkingStep& step : steps) {
    json.BeginObject().Key("name").String(step.name);
    json.Key("value").Number(static_cast<double>(step.value));
    json.Key("unit").String(Symbol(step.unit));
    // A step takes one of two shapes: formula with figures, or source alone when it has no
    // formula.
    if (!step.formula.empty()) {
      json.Key("formula").String(step.formula).Key("figures").String(step.figures);
    } else {
      json.Key("source").String(step.source);
    }
    json.EndObject();
  }
  json.EndArray();
}

void NumberOrNull(JsonWriter& json, const WorkingStep* step) {
  if (step) {
    json.Number(static_cast<double>(step->value));
  } else {
    json.Null();
  }
}

void WriteWorking(JsonWriter& json, const std::vector<HandlerWorking>& working) {
  json.BeginArray();
  for (const HandlerWorking& run : working) {
    json.BeginObject().Key("handler").String(run.handler).Key("title").String(run.title);
    json.Key("ran").Bool(run.ran).Key("completed").Bool(run.completed);
    if (run.staleAfterError)
      json.Key("afterError").Bool(true);
    WriteSteps(json, run.steps);
    if (!run.candidates.empty()) {
      json.Key("candidates").BeginArray();
      for (const CandidateWorking& candidate : run.candidates) {
        json.BeginObject().Key("section").String(candidate.section);
        json.Key("verdict").String(VerdictName(candidate.verdict));
        // Loss and permitted current are picked out of the steps that WriteSteps writes in full
        // below; a step not found gives null.
        json.Key("loss");
        NumberOrNull(json, FindStep(candidate.steps, quantity::kLossPercent));
        json.Key("permitted");
        NumberOrNull(json, FindStep(candidate.steps, quantity::kPermittedCurrent));
        json.Key("tableCurrent").String(candidate.tableCurrent);
        WriteSteps(json, candidate.steps);
        json.EndObject();
      }
      json.EndArray();
    }
    json.EndObject();
  }
  json.EndArray();
}

// A field's unit as its international symbol.
std::string_view UnitOf(const Tab& tab, Member field) {
  // Requires a label for the field and a symbol for its unit, as both lookups are dereferenced
  // directly; Symbol instead falls back to the unit's own text.
  return *UnitSymbol(FindLabel(tab, field)->unit);
}

void OptionalNumber(JsonWriter& json, const std::optional<double>& value) {
  if (value)
    json.Number(*value);
  else
    json.Null();
}

// An input as the run used it: a text's number, a list's chosen item (with
// its number for a cross-section or the phases), the text shown, the unit.
void WriteInput(JsonWriter& json, const Tab& tab, const UsedInput& input, const Option& option) {
  const std::string& text = input.text;
  json.Key(option.name).BeginObject();
  switch (option.kind) {
    case ValueKind::Text:
      json.Key("value");
      OptionalNumber(json, NumberIn(text));
      break;
    case ValueKind::Section:
      json.Key("value");
      OptionalNumber(json, NumberIn(text));
      [[fallthrough]];
    case ValueKind::Item:
      json.Key("index").Number(input.item).Key("name").String(text);
      break;
    case ValueKind::Phases:
      // Items count from 0 and phases from 1: item 0 gives value 1 and item 2 gives value 3, while
      // index keeps the item.
      json.Key("value").Number(input.item + 1);
      json.Key("index").Number(input.item).Key("name").String(text);
      break;
  }
  json.Key("text").String(text).Key("unit").String(UnitOf(tab, option.field));
  json.EndObject();
}

// Leaves the object open for CalculationJson to close. Without a row, line and id are both left
// out; a row without an id writes it as null.
void WriteHead(JsonWriter& json, const Tab& tab, const RowPlace* row, Status status) {
  json.BeginObject().Key("schema").Number(kJsonSchema).Key("tab").String(tab.command);
  if (row) {
    json.Key("line").Number(static_cast<double>(row->line)).Key("id");
    if (row->id)
      json.String(*row->id);
    else
      json.Null();
  }
  json.Key("status").String(StatusName(status));
}

}  // namespace

std::string CalculationJson(const CircuitResult& result, const RowPlace* row) {
  const Tab& tab = *result.tab;
  JsonWriter json;
  WriteHead(json, tab, row, StatusOf(result));
  // The options whose fields the tab read; a field its mode derived is among
  // the results.
  json.Key("inputs").BeginObject();
  for (const Option& option : tab.options) {
    const UsedInput* input = result.Input(option.field);
    if (input && !input->derived)
      WriteInput(json, tab, *input, option);
  }
  json.EndObject();
  json.Key("results").BeginObject();
  // The two outputs lists are matched by position, so result.outputs must follow the tab's order
  // and be at least as long.
  for (std::size_t i = 0; i < tab.outputs.size(); ++i) {
    const Output& output = tab.outputs[i];
    json.Key(output.name);
    const std::optional<std::string>& text = result.outputs[i];
    // Text that holds no number ends as null, just like an output that is absent.
    const std::optional<double> value = text ? NumberIn(*text) : std::nullopt;
    if (!value) {
      json.Null();
      continue;
    }
    json.BeginObject().Key("value").Number(*value).Key("text").String(*text);
    json.Key("unit").String(UnitOf(tab, output.field)).EndObject();
  }
  json.EndObject();
  json.Key("message");
  if (result.message) {
    json.String(*result.message);
  } else {
    json.Null();
  }
  json.Key("errors").BeginArray();
  for (const CircuitError& error : result.errors) json.String(error.message);
  json.EndArray();
  if (result.working) {
    json.Key("explain");
    WriteWorking(json, *result.working);
  }
  json.EndObject();
  return json.Text();
}

// Going through CalculationJson gives a refusal the same layout as a computed circuit; with no row
// passed, line and id are absent.
std::string UsageErrorJson(const Tab& tab, std::string_view reason) {
  return CalculationJson(RefusedCircuit(tab, std::string(reason)));
}

}  // namespace poteri::cli
