// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/journal/journal_recovery.h"

#include <sys/stat.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "app/journal/journal_files.h"

namespace poteri::app {

namespace {

const QString kCopyPrefix = QStringLiteral("journal-");
const QString kCopySuffix = QStringLiteral(".csv");
const QString kOriginSuffix = QStringLiteral(".origin");
const QString kLockSuffix = QStringLiteral(".lock");
const QString kAside = QStringLiteral("unreadable");

QString CopyPath(const QString& folder, const QString& key) {
  return folder + u'/' + kCopyPrefix + key + kCopySuffix;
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

}  // namespace

QString RecoveryFolder(QString& reason) {
  QString data = AbsoluteFrom("XDG_DATA_HOME");
  if (data.isEmpty()) {
    const QString home = AbsoluteFrom("HOME");
    if (home.isEmpty()) {
      reason = QStringLiteral("не задана домашняя папка (HOME) и папка данных (XDG_DATA_HOME)");
      return {};
    }
    data = home + QStringLiteral("/.local/share");
  }
  return data + QStringLiteral("/poteri/recovery");
}

QString RecoveryCopy::Write(const Journal& journal, const QString& original) {
  QString reason;
  const QString folder = RecoveryFolder(reason);
  if (folder.isEmpty())
    return reason;
  if (!MakeFolder(folder))
    return QStringLiteral("не удалось создать папку %1").arg(folder);
  if (!lock_) {
    key_ = QStringLiteral("%1-%2")
               .arg(QCoreApplication::applicationPid())
               .arg(QDateTime::currentMSecsSinceEpoch());
    lock_ = Held(folder, key_);
    if (!lock_)
      return QStringLiteral("не удалось занять %1").arg(LockPath(folder, key_));
  }
  // The origin first: a copy with no origin beside it is still a schedule
  // worth offering, an origin with no copy is nothing.
  if (QString failure = SaveBytes(OriginPath(folder, key_), original.toUtf8(), true);
      !failure.isEmpty())
    return failure;
  return SaveBytes(CopyPath(folder, key_), Written(journal), true);
}

void RecoveryCopy::Discard() {
  if (!lock_)
    return;
  QString reason;
  const QString folder = RecoveryFolder(reason);
  QFile::remove(CopyPath(folder, key_));
  QFile::remove(OriginPath(folder, key_));
}

void RecoveryCopy::Adopt(Leftover leftover) {
  Discard();
  key_ = std::move(leftover.key);
  lock_ = std::move(leftover.lock);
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
    if (!QFileInfo::exists(CopyPath(folder, key)))
      Held(folder, key);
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
                                        QString& failure, const ReadProgress& progress) {
  QString reason;
  const QString folder = RecoveryFolder(reason);
  const QString copy = CopyPath(folder, leftover.key);
  QString unreadable;
  if (std::optional<ReadSchedule> read = ReadJournal(journal, copy, unreadable, progress))
    return std::move(read->read);
  const QString aside = folder + u'/' + kAside;
  const QString kept = aside + u'/' + QFileInfo(copy).fileName();
  if (MakeFolder(aside) && QFile::rename(copy, kept)) {
    QFile::rename(OriginPath(folder, leftover.key),
                  aside + u'/' + QFileInfo(OriginPath(folder, leftover.key)).fileName());
    failure = QStringLiteral("%1; копия перенесена в %2").arg(unreadable, kept);
  } else {
    failure = QStringLiteral("%1; копия оставлена в %2").arg(unreadable, copy);
  }
  return std::nullopt;
}

void DiscardLeftover(const Leftover& leftover) {
  QString reason;
  const QString folder = RecoveryFolder(reason);
  QFile::remove(CopyPath(folder, leftover.key));
  QFile::remove(OriginPath(folder, leftover.key));
}

}  // namespace poteri::app
