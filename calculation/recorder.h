// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "calculation/listener.h"

namespace poteri {

// Keeps what the handlers report, run by run, nested runs apart from the run
// they happen in.
class Recorder : public Listener {
 public:
  struct Event {
    enum class Kind { Quantity, Candidate, Verdict } kind;
    std::string name = {};  // the quantity's, or the section taken up
    long double value = 0;
    // How the quantity was obtained; its texts are kept, the views die with
    // the run.
    Origin::Kind how = Origin::Kind::Note;
    std::string text = {};
    std::string unit = {};
    const Field* field = nullptr;
    int row = -1;
    std::string label = {};
    std::string column = {};
    Verdict verdict = Verdict::Chosen;
  };
  struct Run {
    std::string handler;
    bool completed = false;
    std::vector<Event> events;
    // The recalculation it belongs to: a run begun while no other was open
    // starts one, and the runs nested in it belong to it.
    int recalculation = 0;
  };

  void Begin(std::string_view handler) override;
  void End(bool completed) override;
  void Quantity(std::string_view name, long double value, const Origin& origin) override;
  void Candidate(std::string_view section) override;
  void Decided(Verdict verdict) override;

  // The run of the handler that finished last. Null when the handler never
  // ran.
  const Run* LastRun(std::string_view handler) const;
  // Whether a run's figures are the form's: false once a later recalculation
  // was cut short by an error, which may have stopped before it ran the
  // handler again.
  bool IsCurrent(const Run& run) const;

 private:
  void Add(Event event);

  std::vector<Run> open_;      // innermost last
  std::vector<Run> finished_;  // in the order they finished
  int recalculation_ = 0;
  int lastFailed_ = 0;  // the last recalculation an error cut short
};

}  // namespace poteri
