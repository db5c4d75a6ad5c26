// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "calc/stale_results.h"
#include "calc/tform2.h"

namespace poteri::win::test {

// The same form without a window, in the state the window's should be in:
// a fresh one, activated as the window is when it first shows, then driven
// by the same user actions. Its clock moves only when told, as the keys of
// one action follow each other and the actions come apart.
class Headless : public Platform {
 public:
  Headless();

  TForm2& Form() { return *form_; }
  const TForm2& Form() const { return *form_; }
  void Advance(std::chrono::milliseconds time) { now_ += time; }
  // The error boxes shown since the last call.
  std::vector<std::string> TakeBoxes() { return std::exchange(boxes_, {}); }
  bool IsCurrent(std::size_t tab) const { return stale_.IsCurrent(tab); }
  const std::vector<std::string>& Opened() const { return opened_; }

  void ShowError(const std::string& text) override { boxes_.push_back(text); }
  void OpenUrl(const std::string& url) override { opened_.push_back(url); }

 private:
  std::unique_ptr<TForm2> form_;
  StaleResults stale_;
  std::chrono::milliseconds now_{100000};
  std::vector<std::string> boxes_;
  std::vector<std::string> opened_;
};

}  // namespace poteri::win::test
