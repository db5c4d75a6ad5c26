// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/recorder.h"

namespace poteri::cli {

// Keeps a stack of open runs, so that a figure goes to the innermost one and is dropped when none
// is open; End needs a matching Begin and moves the run to the finished list.
void Recorder::Begin(std::string_view handler) {
  Run run;
  run.handler = handler;
  open_.push_back(std::move(run));
}

void Recorder::End(bool completed) {
  open_.back().completed = completed;
  finished_.push_back(std::move(open_.back()));
  open_.pop_back();
}

void Recorder::Quantity(std::string_view name, long double value) {
  if (open_.empty())
    return;
  open_.back().events.push_back({Event::Kind::Quantity, std::string(name), value, 0});
}

void Recorder::Row(std::string_view table, int row) {
  if (open_.empty())
    return;
  open_.back().events.push_back({Event::Kind::Row, std::string(table), 0, row});
}

// The pointer refers into finished_, so a later End may invalidate it.
const Recorder::Run* Recorder::LastRun(std::string_view handler) const {
  for (auto run = finished_.rbegin(); run != finished_.rend(); ++run) {
    if (run->handler == handler)
      return &*run;
  }
  return nullptr;
}

}  // namespace poteri::cli
