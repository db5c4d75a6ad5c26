// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculation/chosen_section.h"

#include <algorithm>

namespace poteri {

// One slot for each explained handler, in the tab's order. A slot not yet filled has chosen false,
// so Chosen passes over it.
ChosenSection::ChosenSection(const Tab& tab) : tab_(&tab), last_(tab.handlers.size()) {}

void ChosenSection::Begin(std::string_view handler) {
  // Only an outermost run starts a new recalculation; nested runs share its number.
  if (open_.empty())
    ++recalculation_;
  Run run;
  const auto explained =
      std::find_if(tab_->handlers.begin(), tab_->handlers.end(),
                   [handler](const ExplainedHandler& h) { return h.name == handler; });
  // A handler the tab does not explain keeps -1 but is still pushed, so that End pops the matching
  // run.
  if (explained != tab_->handlers.end())
    run.handler = static_cast<int>(explained - tab_->handlers.begin());
  run.recalculation = recalculation_;
  open_.push_back(std::move(run));
}

void ChosenSection::End(bool) {
  // Needs an open run, so every End must follow its Begin.
  Run& run = open_.back();
  if (run.handler >= 0)
    last_[static_cast<std::size_t>(run.handler)] = std::move(run);
  open_.pop_back();
}

// A quantity stored again under its name takes the place of the first.
void ChosenSection::Quantity(std::string_view name, long double value, const Origin&) {
  // After the verdict Chosen the quantities are frozen; later ones in the same run are ignored.
  if (open_.empty() || open_.back().chosen)
    return;
  Quantities& quantities = open_.back().quantities;
  const auto stored = std::find_if(quantities.begin(), quantities.end(),
                                   [name](const auto& quantity) { return quantity.first == name; });
  if (stored != quantities.end())
    stored->second = value;
  else
    quantities.emplace_back(name, value);
}

// Each section tried starts afresh: if 4 is rejected and 6 chosen, only what was told after 6 was
// taken up remains.
void ChosenSection::Candidate(std::string_view) {
  if (!open_.empty() && !open_.back().chosen)
    open_.back().quantities.clear();
}

void ChosenSection::Decided(Verdict verdict) {
  if (!open_.empty() && verdict == Verdict::Chosen)
    open_.back().chosen = true;
}

// The recalculation number must match, or a choice made before the latest input change would be
// reported.
ChosenQuantities ChosenSection::Chosen() const {
  for (const Run& run : last_) {
    if (run.chosen && run.recalculation == recalculation_)
      return ChosenQuantities(run.quantities.begin(), run.quantities.end());
  }
  return {};
}

}  // namespace poteri
