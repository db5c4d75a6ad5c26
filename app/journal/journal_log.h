// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/catalogue.h"

// The log of a journal's edits kept beside a snapshot of its file, so that
// an edit costs a few lines appended, however long the journal: the
// snapshot is the journal's file as it stood when written whole, and each
// record of the log replaces some of its rows with others. The log's first
// line names the snapshot it follows by a hash of its bytes, and a record
// ends with a hash of its own, so that one cut short, the edit a killed
// process was writing, is told apart and left out.
namespace poteri::app {

// The log's first line, for a log that follows a snapshot of these bytes.
QByteArray LogHeader(std::string_view snapshot);

// One change to the journal's rows: `removed` rows from row `at` replaced by
// the given lines, each a row's line of the file without its end.
QByteArray LogRecord(std::size_t at, std::size_t removed, const std::vector<std::string>& lines);

// The journal's file as the snapshot and its log give it. A log that follows
// another snapshot, which a snapshot written whole may leave until the log
// after it is, adds nothing; neither does a record cut short, nor anything
// after it. Nothing, with why in failure, for a log that cannot be of this
// snapshot: a whole record that names rows it has not.
std::optional<std::string> Replayed(std::string_view snapshot, std::string_view log,
                                    text::Message& failure);

}  // namespace poteri::app
