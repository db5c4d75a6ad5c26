// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <memory>
#include <ostream>
#include <string>

#include "calc/description.h"
#include "calculation/schedule_sheet.h"
#include "cli/status.h"
#include "schedule/csv.h"

namespace poteri::cli {

// The most circuits one calculation sheet holds: the pages are drawn as they
// are made, but the table of all circuits comes first, so what each row gives
// is kept until the sheet is written, about a kilobyte a circuit.
inline constexpr std::size_t kMaxSheetCircuits = 10000;

// What a schedule's sheet is made of: the options its columns give, in
// their order, and each circuit as its row gives it.
struct ScheduleRows {
  std::vector<const Option*> columns;
  SheetCircuits circuits;
};

// A schedule's file, or standard input for "-", open for reading. Raises
// UsageError when it cannot be opened.
class ScheduleFile {
 public:
  explicit ScheduleFile(const std::string& path);
  ~ScheduleFile();
  ScheduleFile(const ScheduleFile&) = delete;
  ScheduleFile& operator=(const ScheduleFile&) = delete;

  ByteSource& Source() { return *source_; }
  // Whether the file at path is this one, under whatever name.
  bool IsAt(const std::string& path) const;

 private:
  int descriptor_;
  bool owned_;
  std::unique_ptr<ByteSource> source_;
};

// How a schedule is answered: in CSV, which reads again as the same
// schedule, or one JSON document a row (JSON Lines).
enum class Answer { Csv, JsonLines };

// Computes each row of a CSV schedule as on a fresh form as it is read and
// writes it at once. In CSV, with the schedule's separator: the id when the
// schedule has one, every option of the tab with the value the row used (as
// the window writes it, a list's item by name; empty where the row's mode
// derived it), then the outputs, "message" and "error"; read as a schedule,
// the answer gives itself again. A cell a spreadsheet would run as a formula
// gets a "'" in front, which reading takes off again. A row that cannot be
// computed keeps its cells as given and has its reason in the "error"
// column, and the others go on; no row shows a figure its run did not
// compute; rows whose cells are all empty are skipped. The header may name
// the answer's columns, which are read past. Each row that gives no figures
// and a summary go to notes, and a file read as Windows-1251 is said there
// once.
// Returns the worst row's status. Raises UsageError, before writing
// anything, for a header it cannot use, and for a row too long to be read;
// OutputError once out fails. Given rows, keeps in them what the schedule's
// sheet is made of.
Status RunSchedule(const Tab& tab, ByteSource& source, std::ostream& out, std::ostream& notes,
                   ScheduleRows* rows = nullptr, Answer answer = Answer::Csv);

}  // namespace poteri::cli
