// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calculation/sheet.h"

namespace poteri::pdf {

// Draws a sheet as a PDF on A4 pages, the schedule's table across a landscape
// page and every calculation upright, each page numbered in its footer. The
// text stays text and the fonts go into the file. Where no Qt application
// runs yet, as on the command line, one starts on the offscreen platform.
class PdfPrinter : public SheetPrinter {
 public:
  std::optional<text::Message> Print(const Sheet& sheet, const std::string& path) override;
  std::optional<text::Message> Print(const Sheet& sheet, std::ostream& out) override;
};

}  // namespace poteri::pdf
