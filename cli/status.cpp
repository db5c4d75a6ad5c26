// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/status.h"

namespace poteri::cli {

namespace {

// Orders, names and derives the exit statuses. The enum's numbers are not in order of severity,
// since kNoFigures is 3 yet milder than kReported at 1, so Worse compares the ranks given here.
int Rank(Status status) {
  switch (status) {
    case kFigures:
      return 0;
    case kNoFigures:
      return 1;
    case kReported:
      return 2;
    case kUsage:
      return 3;
  }
  return 3;
}

}  // namespace

Status Worse(Status a, Status b) {
  return Rank(a) >= Rank(b) ? a : b;
}

std::string_view StatusName(Status status) {
  switch (status) {
    case kFigures:
      return "ok";
    case kReported:
      return "error";
    case kUsage:
      return "usage-error";
    case kNoFigures:
      return "no-result";
  }
  return "usage-error";
}

Status StatusOf(const CircuitResult& result) {
  // A refusal decides before the run's own status is looked at.
  if (result.refused)
    return kUsage;
  switch (result.status) {
    case RunStatus::Error:
      return kReported;
    case RunStatus::Message:
    case RunStatus::Blank:
      return kNoFigures;
    case RunStatus::Figures:
      return kFigures;
  }
  // Reached only by a value outside the enumerators, which then counts as an error.
  return kReported;
}

}  // namespace poteri::cli
