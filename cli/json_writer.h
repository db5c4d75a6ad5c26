// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calculation/circuit.h"

namespace poteri::cli {

// Writes one JSON value on one line. Strings pass UTF-8 through; a byte that
// is not part of a valid UTF-8 sequence becomes U+FFFD, so the output is
// always valid JSON.
class JsonWriter {
 public:
  JsonWriter& BeginObject();
  JsonWriter& EndObject();
  JsonWriter& BeginArray();
  JsonWriter& EndArray();
  JsonWriter& Key(std::string_view key);
  JsonWriter& String(std::string_view text);
  JsonWriter& Number(double value);
  JsonWriter& Bool(bool value);
  JsonWriter& Null();

  const std::string& Text() const { return out_; }

 private:
  void BeforeValue();
  JsonWriter& Open(char bracket);
  JsonWriter& Close(char bracket);
  void Quote(std::string_view text);

  std::string out_;
  // For each open object or array: whether it holds nothing yet.
  std::vector<bool> empty_;
  bool afterKey_ = false;
};

// The version of the document's layout that "schema" names; the JSON Schema
// schema/poteri-1.schema.json describes it.
inline constexpr int kJsonSchema = 1;

// A row of a schedule, as its document names it.
struct RowPlace {
  std::size_t line = 0;           // its line in the schedule, from 1
  std::optional<std::string> id;  // its id, when the schedule has the column
};

// One circuit as one JSON object on one line: "schema", "tab", for a
// schedule's row its "line" and "id", "status" as the exit status has it,
// "inputs" (each option the tab took, by its name: its value as a number or
// the item chosen, its text as the window shows it and its unit; none for a
// circuit refused), "results" (each of the tab's outputs by name, null unless
// this run computed it), "message" (null while the memo is hidden, and after
// an error), "errors", and "explain" when the working was recorded.
std::string CalculationJson(const CircuitResult& result, const RowPlace* row = nullptr);

// The document of a command that cannot run as given: a circuit refused for
// the reason.
std::string UsageErrorJson(const Tab& tab, std::string_view reason);

}  // namespace poteri::cli
