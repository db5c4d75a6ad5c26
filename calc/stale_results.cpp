// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/stale_results.h"

#include <algorithm>

#include "calc/tabs.h"

namespace poteri {

namespace {

// The tab whose working names the handler.
std::size_t TabOf(std::string_view handler) {
  const std::span<const Tab> tabs = Tabs();
  for (std::size_t tab = 0; tab < tabs.size(); ++tab) {
    if (std::ranges::any_of(tabs[tab].handlers, [handler](const ExplainedHandler& known) {
          return known.name == handler;
        })) {
      return tab;
    }
  }
  return static_cast<std::size_t>(-1);
}

}  // namespace

StaleResults::StaleResults() : tabs_(Tabs().size()) {}

void StaleResults::Begin(std::string_view handler) {
  const std::size_t tab = TabOf(handler);
  open_.push_back(tab);
  if (tab == kNoTab)
    return;
  TabState& state = tabs_[tab];
  if (state.running++ == 0)
    state.failed = false;
}

// A nested run that fails fails the recalculation, even if the run around it
// goes on: the fields it would have written keep their earlier texts.
void StaleResults::End(bool completed) {
  const std::size_t tab = open_.back();
  open_.pop_back();
  if (tab == kNoTab)
    return;
  TabState& state = tabs_[tab];
  --state.running;
  if (!completed && !state.failed) {
    state.failed = true;
    state.current = false;
    if (state.running > 0)
      Tell(tab);
  }
  if (state.running == 0) {
    state.current = !state.failed;
    Tell(tab);
  }
}

void StaleResults::Tell(std::size_t tab) const {
  if (listener_)
    listener_(tab);
}

}  // namespace poteri
