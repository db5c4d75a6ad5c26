// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/description.h"
#include "calculation/listener.h"

namespace poteri {

// The quantities of the section the cable selection chose, by name.
using ChosenQuantities = std::map<std::string, long double, std::less<>>;

// Hears only what a schedule's summary takes from the working: the
// quantities a handler the tab explains computed for the section it chose,
// those told after the section was taken up and before its verdict. It keeps
// no more than one run's worth of them for each such handler, so that a row
// costs what its calculation costs.
class ChosenSection : public Listener {
 public:
  explicit ChosenSection(const Tab& tab);

  void Begin(std::string_view handler) override;
  void End(bool completed) override;
  void Quantity(std::string_view name, long double value, const Origin& origin) override;
  void Candidate(std::string_view section) override;
  void Decided(Verdict verdict) override;

  // Those of the last run of the first of the tab's explained handlers that
  // chose a section in the last recalculation; none when none did. A
  // recalculation is a handler's run begun while no other was open, with
  // the runs nested in it; an earlier one's choice is not what the form
  // shows.
  ChosenQuantities Chosen() const;

 private:
  using Quantities = std::vector<std::pair<std::string, long double>>;
  struct Run {
    int handler = -1;  // among the tab's explained handlers, or -1
    int recalculation = 0;
    bool chosen = false;  // its quantities are the chosen section's
    Quantities quantities;
  };

  const Tab* tab_;
  std::vector<Run> open_;  // innermost last
  std::vector<Run> last_;  // each explained handler's last finished run
  int recalculation_ = 0;
};

}  // namespace poteri
