// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "form/tracer.h"

namespace poteri::cli {

// Keeps what the handlers report, run by run, nested runs apart from the run
// they happen in.
class Recorder : public Tracer {
 public:
  struct Event {
    enum class Kind { Quantity, Row } kind;
    std::string name;  // the quantity's or the table's
    long double value = 0;
    int row = 0;
  };
  struct Run {
    std::string handler;
    bool completed = false;
    std::vector<Event> events;
  };

  void Begin(std::string_view handler) override;
  void End(bool completed) override;
  void Quantity(std::string_view name, long double value) override;
  void Row(std::string_view table, int row) override;

  // The run of the handler that finished last; its figures are the ones the
  // form shows. Null when the handler never ran.
  const Run* LastRun(std::string_view handler) const;

 private:
  std::vector<Run> open_;      // innermost last
  std::vector<Run> finished_;  // in the order they finished
};

}  // namespace poteri::cli
