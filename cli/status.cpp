// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/status.h"

namespace poteri::cli {

namespace {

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

Status StatusOf(const Calculation& calculation) {
  if (!calculation.Errors().empty())
    return kReported;
  if (calculation.Message())
    return kNoFigures;
  for (const Caption& caption : calculation.GetTab().results) {
    for (Member field : caption.fields) {
      if ((calculation.Form().*field).Text().empty())
        return kNoFigures;
    }
  }
  return kFigures;
}

}  // namespace poteri::cli
