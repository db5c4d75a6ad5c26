// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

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

}  // namespace poteri::cli
