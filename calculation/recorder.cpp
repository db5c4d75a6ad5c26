// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculation/recorder.h"

namespace poteri {

// The number goes up only when no run is open, so a nested run shares its outer run's number:
// Begin A, Begin B, End, End, Begin A gives 1, 1 and 2. Numbers start at 1, above the initial 0 of
// lastFailed_.
void Recorder::Begin(std::string_view handler) {
  if (open_.empty())
    ++recalculation_;
  Run run;
  run.handler = handler;
  run.recalculation = recalculation_;
  open_.push_back(std::move(run));
}

// A nested run that fails fails its recalculation even if the run around it
// goes on.
void Recorder::End(bool completed) {
  // Needs an open run, since back() of an empty vector is undefined: every End pairs with an
  // earlier Begin.
  open_.back().completed = completed;
  if (!completed)
    lastFailed_ = open_.back().recalculation;
  finished_.push_back(std::move(open_.back()));
  open_.pop_back();
}

void Recorder::Add(Event event) {
  // A report made outside any run is dropped.
  if (!open_.empty())
    open_.back().events.push_back(std::move(event));
}

void Recorder::Quantity(std::string_view name, long double value, const Origin& origin) {
  Add({.kind = Event::Kind::Quantity,
       .name = std::string(name),
       .value = value,
       .how = origin.kind,
       .text = std::string(origin.text),
       .unit = std::string(origin.unit),
       .field = origin.field,
       .row = origin.row,
       .label = std::string(origin.label),
       .column = std::string(origin.column)});
}

void Recorder::Candidate(std::string_view section) {
  Add({.kind = Event::Kind::Candidate, .name = std::string(section)});
}

void Recorder::Decided(Verdict verdict) {
  Add({.kind = Event::Kind::Verdict, .verdict = verdict});
}

const Recorder::Run* Recorder::LastRun(std::string_view handler) const {
  // Searched from the back, as a handler may have finished several times. The pointer leads into
  // finished_, so a later End may invalidate it.
  for (auto run = finished_.rbegin(); run != finished_.rend(); ++run) {
    if (run->handler == handler)
      return &*run;
  }
  return nullptr;
}

bool Recorder::IsCurrent(const Run& run) const {
  // After recalculation 3 failed, a run of 2 is stale, while one of 3 itself still counts as
  // current.
  return run.recalculation >= lastFailed_;
}

}  // namespace poteri
