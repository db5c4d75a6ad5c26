// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/journal/journal_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <sstream>

#include "app/qt_text.h"
#include "app/settings.h"
#include "form/utf8.h"
#include "schedule/schedule_error.h"

namespace poteri::app {

namespace {

const QString kRecentKey = QStringLiteral("journal/recent");
constexpr qsizetype kRecentCount = 8;

QString RecoveryFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
         QStringLiteral("/poteri");
}
QString RecoveryFile() {
  return RecoveryFolder() + QStringLiteral("/journal-recovery.csv");
}
// The name of the file the recovered journal came from, beside it.
QString RecoveryOrigin() {
  return RecoveryFolder() + QStringLiteral("/journal-recovery.origin");
}

QString Save(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly))
    return file.errorString();
  if (file.write(bytes) != bytes.size()) {
    const QString failure = file.errorString();
    file.cancelWriting();
    return failure;
  }
  if (!file.commit())
    return file.errorString();
  return {};
}

QByteArray Written(const Journal& journal) {
  std::ostringstream out;
  journal.Write(out);
  const std::string text = out.str();
  return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

std::optional<ReadSchedule> ReadJournal(const Journal& journal, const QString& path,
                                        QString& failure) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    failure = file.errorString();
    return std::nullopt;
  }
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    failure = file.errorString();
    return std::nullopt;
  }
  TextSource source(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  std::vector<std::string> notes;
  try {
    ReadSchedule read{journal.Read(source, notes), {}};
    for (const std::string& note : notes) read.notes << ToQString(EscapeControls(note));
    return read;
  } catch (const ScheduleError& unreadable) {
    failure = QString::fromStdString(unreadable.what());
  }
  return std::nullopt;
}

QString WriteJournal(const Journal& journal, const QString& path) {
  return Save(path, Written(journal));
}

QStringList RecentJournals() {
  return ProgramSettings().value(kRecentKey).toStringList();
}

void RememberJournal(const QString& path) {
  QStringList recent = RecentJournals();
  const QString absolute = QFileInfo(path).absoluteFilePath();
  recent.removeAll(absolute);
  recent.prepend(absolute);
  while (recent.size() > kRecentCount) recent.removeLast();
  ProgramSettings().setValue(kRecentKey, recent);
}

QString WriteRecovery(const Journal& journal, const QString& original) {
  if (!QDir().mkpath(RecoveryFolder()))
    return QStringLiteral("не удалось создать папку ") + RecoveryFolder();
  // The origin first: a copy with no origin beside it is still a schedule
  // worth offering, an origin with no copy is nothing.
  if (QString failure = Save(RecoveryOrigin(), original.toUtf8()); !failure.isEmpty())
    return failure;
  return Save(RecoveryFile(), Written(journal));
}

void DiscardRecovery() {
  QFile::remove(RecoveryFile());
  QFile::remove(RecoveryOrigin());
}

bool HasRecovery() {
  return QFileInfo::exists(RecoveryFile());
}

std::optional<Recovery> FindRecovery(const Journal& journal) {
  if (!QFileInfo::exists(RecoveryFile()))
    return std::nullopt;
  QString failure;
  std::optional<ReadSchedule> read = ReadJournal(journal, RecoveryFile(), failure);
  if (!read)
    return std::nullopt;
  Recovery recovery{{}, std::move(read->circuits)};
  QFile origin(RecoveryOrigin());
  if (origin.open(QIODevice::ReadOnly))
    recovery.original = QString::fromUtf8(origin.readAll());
  return recovery;
}

}  // namespace poteri::app
