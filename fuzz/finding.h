// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

namespace poteri::fuzz {

// A property that does not hold, thrown from deep inside a check so that the
// check reads as the list of its properties.
struct Finding {
  std::string what;
};

[[noreturn]] inline void Fail(const std::string& what) {
  throw Finding{what};
}

// Runs the check over the bytes as a text: what it found, or what it raised
// that it should not have, or nothing when every property holds.
template <typename Check>
std::optional<std::string> FindingIn(const std::uint8_t* data, std::size_t size, Check check) {
  try {
    check(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const Finding& finding) {
    return finding.what;
  } catch (const std::exception& error) {
    return std::string("raised ") + error.what();
  }
  return std::nullopt;
}

}  // namespace poteri::fuzz
