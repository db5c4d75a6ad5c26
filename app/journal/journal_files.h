// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <optional>

#include "schedule/journal.h"
#include "text/catalogue.h"

namespace poteri::app {

// Which file a path named when it was read or written, and how it stood
// then: another program's change since shows as another stamp.
struct FileStamp {
  qint64 device = 0;
  qint64 inode = 0;
  qint64 size = 0;
  qint64 modified = 0;  // in nanoseconds
  bool operator==(const FileStamp&) const = default;
};

// How the file at path stands now; nothing when there is none.
std::optional<FileStamp> StampOf(const QString& path);

// A schedule read from a file, and the file's stamp as it was read.
struct ReadSchedule {
  JournalRead read;
  FileStamp stamp;
};

// Reads a schedule file with the bounds of a journal: a regular file only
// (a device, a named pipe or a folder is refused before any byte is read),
// no larger than kMaxJournalBytes, read a piece at a time. Raises nothing
// but ReadStopped, gives why it could not be read, which the window says in
// Russian and standard error in the language spoken there.
std::optional<ReadSchedule> ReadJournal(const Journal& journal, const QString& path,
                                        text::Message& failure, const ReadProgress& progress = {});

// The bytes of a regular file no larger than most, read under the same rules;
// nothing, and why, when they cannot be had.
std::optional<QByteArray> ReadBytes(const QString& path, std::size_t most, text::Message& failure);

// Replaces the file with the bytes whole, or leaves it as it was and returns
// why it could not; empty once written. Only a regular file is replaced,
// through a link the file it names; every byte is checked on its way to
// the disk before the new file takes the old one's place. A file in a
// folder that takes no new file is written in place, its room on the disk
// taken first. A private file is readable by its owner alone.
QString SaveBytes(const QString& path, const QByteArray& bytes, bool privateFile = false);

// The journal's schedule as its file holds it.
QByteArray Written(const Journal& journal);
QString WriteJournal(const Journal& journal, const QString& path);

// The schedule files opened or saved last, the latest first, and the one to
// add to them.
QStringList RecentJournals();
void RememberJournal(const QString& path);

}  // namespace poteri::app
