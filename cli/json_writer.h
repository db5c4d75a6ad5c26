// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "calculation/calculation.h"
#include "calculation/working.h"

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

// One JSON object: "tab", "fields" (each field of the tab by name to its text
// as shown), "message" (null while the memo is hidden), "errors", and
// "explain" when the working is given.
std::string CalculationJson(const Calculation& calculation,
                            const std::vector<HandlerWorking>* working = nullptr);

}  // namespace poteri::cli
