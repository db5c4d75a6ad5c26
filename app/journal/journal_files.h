// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "schedule/journal.h"

namespace poteri::app {

// A schedule read from a file: its circuits computed, and what could not be
// read whole.
struct ReadSchedule {
  std::vector<Circuit> circuits;
  QStringList notes;
};

// Reads a schedule file; raises nothing, gives why it could not be read.
std::optional<ReadSchedule> ReadJournal(const Journal& journal, const QString& path,
                                        QString& failure);
// Replaces the file with the journal's schedule whole, or leaves it as it was
// and returns why it could not; empty once written.
QString WriteJournal(const Journal& journal, const QString& path);

// The schedule files opened or saved last, the latest first, and the one to
// add to them.
QStringList RecentJournals();
void RememberJournal(const QString& path);

// The copy of the journal kept while it has unsaved edits, so that a crash
// or a killed process loses at most the edit being made: the schedule and
// the file it came from, empty for a journal never saved.
struct Recovery {
  QString original;
  std::vector<Circuit> circuits;
};
QString WriteRecovery(const Journal& journal, const QString& original);
void DiscardRecovery();
// Whether an earlier session left a copy; cheap, for the start.
bool HasRecovery();
std::optional<Recovery> FindRecovery(const Journal& journal);

}  // namespace poteri::app
