// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

#include "form/tracer.h"

namespace poteri {

// Which tabs show results that their inputs no longer give. An error ends the
// handlers without emptying anything, so a tab whose recalculation it cut
// short keeps the figures of an earlier one; the tab is current again once a
// recalculation of it runs to its end without an error. A recalculation of a
// tab is a run of one of its handlers begun while none of them was running,
// with every run nested in it: one user action, or the tab's part of the
// first calculation. Listens to the handlers' runs as the form's tracer.
class StaleResults : public Tracer {
 public:
  // Told the tab's index among Tabs() as soon as an error marks it, and when
  // each of its recalculations ends.
  using Listener = std::function<void(std::size_t tab)>;

  StaleResults();

  void SetListener(Listener listener) { listener_ = std::move(listener); }
  // Whether the tab's result fields show what its inputs give.
  bool IsCurrent(std::size_t tab) const { return tabs_.at(tab).current; }

  void Begin(std::string_view handler) override;
  void End(bool completed) override;
  void Quantity(std::string_view, long double, const Origin&) override {}

 private:
  struct TabState {
    int running = 0;  // its handlers' runs now open
    bool failed = false;
    bool current = true;
  };
  static constexpr std::size_t kNoTab = static_cast<std::size_t>(-1);

  void Tell(std::size_t tab) const;

  std::vector<TabState> tabs_;
  std::vector<std::size_t> open_;  // the tab of each open run, innermost last
  Listener listener_;
};

}  // namespace poteri
