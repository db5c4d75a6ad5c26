// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/journal/journal_recovery.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "app/journal/journal_files.h"
#include "app/journal/journal_log.h"
#include "app/qt_text.h"
#include "schedule/schedule_error.h"

namespace poteri::app {

namespace {

const QString kCopyPrefix = QStringLiteral("journal-");
const QString kCopySuffix = QStringLiteral(".csv");
const QString kLogSuffix = QStringLiteral(".log");
const QString kOriginSuffix = QStringLiteral(".origin");
const QString kLockSuffix = QStringLiteral(".lock");
const QString kAside = QStringLiteral("unreadable");

QString CopyPath(const QString& folder, const QString& key) {
  return folder + u'/' + kCopyPrefix + key + kCopySuffix;
}
QString LogPath(const QString& folder, const QString& key) {
  return folder + u'/' + kCopyPrefix + key + kLogSuffix;
}
QString OriginPath(const QString& folder, const QString& key) {
  return folder + u'/' + kCopyPrefix + key + kOriginSuffix;
}
QString LockPath(const QString& folder, const QString& key) {
  return folder + u'/' + kCopyPrefix + key + kLockSuffix;
}

// An absolute path from the environment, or nothing.
QString AbsoluteFrom(const char* variable) {
  const QString path = qEnvironmentVariable(variable);
  return !path.isEmpty() && QDir::isAbsolutePath(path) ? path : QString();
}

// The folder, made for its owner alone where it is new.
bool MakeFolder(const QString& folder) {
  if (QFileInfo(folder).isDir())
    return true;
  if (!QDir().mkpath(QFileInfo(folder).absolutePath()))
    return false;
  return mkdir(QFile::encodeName(folder).constData(), 0700) == 0 || QFileInfo(folder).isDir();
}

std::shared_ptr<QLockFile> Held(const QString& folder, const QString& key) {
  auto lock = std::make_shared<QLockFile>(LockPath(folder, key));
  // Stale only when its process is gone, however long a session runs.
  lock->setStaleLockTime(0);
  if (!lock->tryLock(0))
    return nullptr;
  return lock;
}

// A log smaller than this is not worth writing the journal whole for.
constexpr std::size_t kLeastLogRoom = std::size_t{64} << 10;
// The most a log grows to: the room of the largest journal, then one edit
// that changed all of it.
constexpr std::size_t kMostLogBytes = 3 * kMaxJournalBytes;

void RemoveCopy(const QString& folder, const QString& key) {
  // The copy first: a log or an origin without it is never offered.
  QFile::remove(CopyPath(folder, key));
  QFile::remove(LogPath(folder, key));
  QFile::remove(OriginPath(folder, key));
}

// The journal's file a copy gives: the file written whole, with the edits of
// its log, if it has one, made on it.
std::optional<std::string> CopiedText(const QString& folder, const QString& key,
                                      text::Message& failure) {
  const std::optional<QByteArray> copy =
      ReadBytes(CopyPath(folder, key), kMaxJournalBytes, failure);
  if (!copy)
    return std::nullopt;
  const std::string_view whole(copy->constData(), static_cast<std::size_t>(copy->size()));
  if (!QFileInfo::exists(LogPath(folder, key)))
    return std::string(whole);
  const std::optional<QByteArray> log = ReadBytes(LogPath(folder, key), kMostLogBytes, failure);
  if (!log)
    return std::nullopt;
  return Replayed(whole, std::string_view(log->constData(), static_cast<std::size_t>(log->size())),
                  failure);
}

}  // namespace

QString RecoveryFolder(QString& reason) {
  QString data = AbsoluteFrom("XDG_DATA_HOME");
  if (data.isEmpty()) {
    const QString home = AbsoluteFrom("HOME");
    if (home.isEmpty()) {
      reason = Tr(text::Key::NoDataFolder);
      return {};
    }
    data = home + QStringLiteral("/.local/share");
  }
  return data + QStringLiteral("/poteri/recovery");
}

RecoveryCopy::~RecoveryCopy() {
  CloseLog();
  if (followed_)
    followed_->OnRowsChanged({});
}

void RecoveryCopy::Follow(Journal& journal) {
  followed_ = &journal;
  journal.OnRowsChanged([this](std::size_t at, std::size_t removed, std::size_t inserted) {
    Changed(at, removed, inserted);
  });
}

// The rows' lines are taken as each change is made: a later change in the
// same edit may move them.
void RecoveryCopy::Changed(std::size_t at, std::size_t removed, std::size_t inserted) {
  if (!kept_)
    return;
  std::size_t bytes = 0;
  for (std::size_t row = at; row < at + inserted; ++row) bytes += followed_->At(row).bytes;
  if (static_cast<std::size_t>(waiting_.size()) + bytes > RoomInLog()) {
    // Cheaper written whole.
    kept_ = false;
    waiting_.clear();
    return;
  }
  std::vector<std::string> lines;
  lines.reserve(inserted);
  for (std::size_t row = at; row < at + inserted; ++row) lines.push_back(followed_->RowLine(row));
  waiting_ += LogRecord(at, removed, lines);
}

std::size_t RecoveryCopy::RoomInLog() const {
  return std::max(copyBytes_, kLeastLogRoom);
}

QString RecoveryCopy::Write(const Journal& journal, const QString& original) {
  QString reason;
  const QString folder = RecoveryFolder(reason);
  if (folder.isEmpty())
    return reason;
  if (!MakeFolder(folder))
    return Tr(text::Key::FolderNotMade, folder);
  if (!lock_) {
    key_ = QStringLiteral("%1-%2")
               .arg(QCoreApplication::applicationPid())
               .arg(QDateTime::currentMSecsSinceEpoch());
    lock_ = Held(folder, key_);
    if (!lock_)
      return Tr(text::Key::LockNotTaken, LockPath(folder, key_));
  }
  // The origin first: a copy with no origin beside it is still a schedule
  // worth offering, an origin with no copy is nothing.
  if (origin_ != original) {
    if (QString failure = SaveBytes(OriginPath(folder, key_), original.toUtf8(), true);
        !failure.isEmpty())
      return failure;
    origin_ = original;
  }
  if (!kept_ || !followed_)
    return WriteWhole(journal, folder);
  if (waiting_.isEmpty())
    return {};
  if (QString failure = Append(); !failure.isEmpty()) {
    // What the log got of this edit is cut short, and read as nothing; the
    // next edit writes the journal whole.
    kept_ = false;
    CloseLog();
    return failure;
  }
  if (logBytes_ > RoomInLog())
    return WriteWhole(journal, folder);
  return {};
}

// The file first, then the log after it: until the new log takes the old
// one's place, the old one names the file before, and adds nothing to the
// new one.
QString RecoveryCopy::WriteWhole(const Journal& journal, const QString& folder) {
  kept_ = false;
  waiting_.clear();
  CloseLog();
  const QByteArray copy = Written(journal);
  if (QString failure = SaveBytes(CopyPath(folder, key_), copy, true); !failure.isEmpty())
    return failure;
  if (!followed_)
    return {};
  const QByteArray header =
      LogHeader(std::string_view(copy.constData(), static_cast<std::size_t>(copy.size())));
  if (QString failure = SaveBytes(LogPath(folder, key_), header, true); !failure.isEmpty())
    return failure;
  log_ =
      open(QFile::encodeName(LogPath(folder, key_)).constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
  if (log_ < 0)
    return QString::fromLocal8Bit(std::strerror(errno));
  logBytes_ = static_cast<std::size_t>(header.size());
  copyBytes_ = static_cast<std::size_t>(copy.size());
  kept_ = true;
  return {};
}

// The records waiting, on the disk before the edit is done.
QString RecoveryCopy::Append() {
  for (qsizetype done = 0; done < waiting_.size();) {
    const ssize_t wrote =
        write(log_, waiting_.constData() + done, static_cast<std::size_t>(waiting_.size() - done));
    if (wrote < 0 && errno == EINTR)
      continue;
    if (wrote <= 0)
      return QString::fromLocal8Bit(std::strerror(errno));
    done += wrote;
  }
  if (fdatasync(log_) != 0)
    return QString::fromLocal8Bit(std::strerror(errno));
  logBytes_ += static_cast<std::size_t>(waiting_.size());
  waiting_.clear();
  return {};
}

void RecoveryCopy::CloseLog() {
  if (log_ >= 0)
    close(log_);
  log_ = -1;
}

void RecoveryCopy::Discard() {
  kept_ = false;
  waiting_.clear();
  CloseLog();
  if (!lock_)
    return;
  origin_.reset();
  QString reason;
  RemoveCopy(RecoveryFolder(reason), key_);
}

void RecoveryCopy::Adopt(Leftover leftover) {
  Discard();
  key_ = std::move(leftover.key);
  lock_ = std::move(leftover.lock);
  origin_ = leftover.original;
}

bool HasLeftovers() {
  QString reason;
  const QString folder = RecoveryFolder(reason);
  return !folder.isEmpty() &&
         !QDir(folder)
              .entryList({kCopyPrefix + u'*' + kCopySuffix}, QDir::Files | QDir::Hidden)
              .isEmpty();
}

std::vector<Leftover> FindLeftovers() {
  QString reason;
  const QString folder = RecoveryFolder(reason);
  if (folder.isEmpty())
    return {};
  // The locks of sessions gone with nothing unsaved go.
  for (const QFileInfo& lock :
       QDir(folder).entryInfoList({kCopyPrefix + u'*' + kLockSuffix}, QDir::Files | QDir::Hidden)) {
    const QString name = lock.fileName();
    const QString key =
        name.mid(kCopyPrefix.size(), name.size() - kCopyPrefix.size() - kLockSuffix.size());
    if (QFileInfo::exists(CopyPath(folder, key)))
      continue;
    if (const std::shared_ptr<QLockFile> gone = Held(folder, key)) {
      QFile::remove(LogPath(folder, key));
      QFile::remove(OriginPath(folder, key));
    }
  }
  std::vector<Leftover> found;
  const QFileInfoList copies = QDir(folder).entryInfoList({kCopyPrefix + u'*' + kCopySuffix},
                                                          QDir::Files | QDir::Hidden, QDir::Time);
  for (const QFileInfo& copy : copies) {
    const QString name = copy.fileName();
    const QString key =
        name.mid(kCopyPrefix.size(), name.size() - kCopyPrefix.size() - kCopySuffix.size());
    std::shared_ptr<QLockFile> lock = Held(folder, key);
    if (!lock)
      continue;
    QFile origin(OriginPath(folder, key));
    QString original;
    if (origin.open(QIODevice::ReadOnly))
      original = QString::fromUtf8(origin.readAll());
    found.push_back({key, original, std::move(lock)});
  }
  return found;
}

std::optional<JournalRead> ReadLeftover(const Journal& journal, const Leftover& leftover,
                                        text::Message& failure, const ReadProgress& progress) {
  QString reason;
  const QString folder = RecoveryFolder(reason);
  text::Message unreadable;
  if (const std::optional<std::string> text = CopiedText(folder, leftover.key, unreadable)) {
    try {
      TextSource source(*text);
      return journal.Read(source, progress);
    } catch (const ScheduleError& refused) {
      unreadable = refused.Reason();
    }
  }
  const QString aside = folder + u'/' + kAside;
  const QString copy = CopyPath(folder, leftover.key);
  const QString kept = aside + u'/' + QFileInfo(copy).fileName();
  if (MakeFolder(aside) && QFile::rename(copy, kept)) {
    for (const QString& beside : {LogPath(folder, leftover.key), OriginPath(folder, leftover.key)})
      QFile::rename(beside, aside + u'/' + QFileInfo(beside).fileName());
    failure = text::Message(text::Key::CopyMovedAside, unreadable, kept.toStdString());
  } else {
    failure = text::Message(text::Key::CopyLeft, unreadable, copy.toStdString());
  }
  return std::nullopt;
}

void DiscardLeftover(const Leftover& leftover) {
  QString reason;
  RemoveCopy(RecoveryFolder(reason), leftover.key);
}

}  // namespace poteri::app
