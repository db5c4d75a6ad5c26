// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QLockFile>
#include <QString>
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "schedule/journal.h"

namespace poteri::app {

// The folder recovery copies are kept in, under the desktop's data folder
// ($XDG_DATA_HOME, or ~/.local/share; a relative path counts as none, as the
// desktop's rule says); empty, with why in reason, when there is none.
QString RecoveryFolder(QString& reason);

// A copy an earlier session left and is gone: held by this process while it
// is offered, so that no other offers it too.
struct Leftover {
  QString key;
  QString original;  // the file its journal came from; empty for one never saved
  std::shared_ptr<QLockFile> lock;
};

// The copy of one journal, kept while it has unsaved edits, so that a crash
// or a killed process loses at most the edit being made. Each journal has a
// copy of its own, and holds its lock while it runs: another session offers
// the copy only once this one is gone. The copy is the journal's file as it
// stood when written whole, and beside it the log of each edit since, which
// an edit adds to and flushes to the disk; once the log outgrows the file,
// both are written anew. Its files are written 0600 in a folder of their
// owner's alone.
class RecoveryCopy {
 public:
  RecoveryCopy() = default;
  // The lock goes, the copy stays: a journal closed with unsaved edits
  // discards its copy itself.
  ~RecoveryCopy();
  RecoveryCopy(const RecoveryCopy&) = delete;
  RecoveryCopy& operator=(const RecoveryCopy&) = delete;

  // Told of each change to the journal's rows from now on, it writes only
  // those; a copy that follows no journal writes it whole every time. The
  // journal outlives the copy.
  void Follow(Journal& journal);
  // Keeps the journal and the file it came from, after an edit: what
  // changed since the last time, or the journal whole; why it could not, or
  // empty.
  QString Write(const Journal& journal, const QString& original);
  // Removes the copy; the journal has nothing unsaved.
  void Discard();
  // Goes on with a leftover's copy as this journal's own.
  void Adopt(Leftover leftover);

 private:
  void Changed(std::size_t at, std::size_t removed, std::size_t inserted);
  QString WriteWhole(const Journal& journal, const QString& folder);
  QString Append();
  void CloseLog();
  std::size_t RoomInLog() const;

  QString key_;
  std::shared_ptr<QLockFile> lock_;
  Journal* followed_ = nullptr;
  // Whether the copy on the disk, with the records waiting, is the journal:
  // not before it is first written whole, nor after a write failed.
  bool kept_ = false;
  QByteArray waiting_;             // the records of the changes since the last write
  std::optional<QString> origin_;  // as last written
  int log_ = -1;                   // the log, open for appending
  std::size_t logBytes_ = 0;
  std::size_t copyBytes_ = 0;
};

// Whether any copy is there; cheap, for the start.
bool HasLeftovers();
// The copies whose journals are gone, the latest first, each held.
std::vector<Leftover> FindLeftovers();
// A leftover's journal. One that cannot be read is moved aside, never
// removed: nothing, with why and where it now is in failure.
std::optional<JournalRead> ReadLeftover(const Journal& journal, const Leftover& leftover,
                                        text::Message& failure, const ReadProgress& progress = {});
void DiscardLeftover(const Leftover& leftover);

}  // namespace poteri::app
