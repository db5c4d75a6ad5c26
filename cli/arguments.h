// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "calc/description.h"
#include "calculation/calculation.h"
#include "calculation/sheet.h"
#include "text/refusal.h"

namespace poteri::cli {

// A command that cannot run as given; its message is the one-line reason.
class UsageError : public text::Refusal {
 public:
  using text::Refusal::Refusal;
};

struct Request {
  const Tab* tab = nullptr;
  Values values;
  bool json = false;
  bool explain = false;
  bool help = false;
  std::optional<std::string> schedule;  // a CSV file, "-" for standard input
  std::optional<std::string> report;    // the file the calculation sheet goes to
  bool detail = false;                  // a schedule's sheet gives each circuit's working
  TitleBlock titleBlock;                // what the sheet is for and who made it
  bool titled = false;                  // a field of the title block was given
};

// The arguments after the program's name, the subcommand first.
Request ParseArguments(const std::vector<std::string>& args);

}  // namespace poteri::cli
