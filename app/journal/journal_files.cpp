// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/journal/journal_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstring>
#include <sstream>

#include "app/qt_text.h"
#include "app/settings.h"
#include "schedule/schedule_error.h"
#include "text/system_error.h"

namespace poteri::app {

namespace {

// Reads and saves whole files for the journal and keeps the list of recent ones in the settings.
// Reading goes through OpenToRead, which vets the file on its open descriptor; a failure gives
// nullopt and fills the caller's message. Saving goes through SaveBytes, which replaces the file
// by a new one, or rewrites it in place where the folder refuses new files. It returns an empty
// string on success and the reason otherwise.
const QString kRecentKey = QStringLiteral("journal/recent");
constexpr qsizetype kRecentCount = 8;

// Why the system refused the file, as the window says it.
QString SystemError(int error) {
  return Tr(text::SystemError(error));
}

FileStamp StampFrom(const struct stat& status) {
  // Device and inode tell which file it is, size and time whether it changed. The time is in
  // nanoseconds: 2 s and 5 ns give 2000000005.
  return {static_cast<qint64>(status.st_dev), static_cast<qint64>(status.st_ino),
          static_cast<qint64>(status.st_size),
          static_cast<qint64>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec};
}

const text::Message kNotRegular(text::Key::NotARegularJournalFile);

// Closes its descriptor on every way out of a function. It may hold -1, which is not closed, and
// is not copyable because two owners would close the same number twice.
class Descriptor {
 public:
  explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
  ~Descriptor() {
    if (descriptor_ >= 0)
      close(descriptor_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return descriptor_; }

 private:
  int descriptor_;
};

// Writes the file where it is, for a folder that takes no new file: the room
// the new bytes need is taken first, so that a full disk leaves the old
// bytes as they were.
QString WriteInPlace(const QString& path, const QByteArray& bytes) {
  // Opened without O_TRUNC, which would discard the old bytes before the room for the new ones is
  // certain.
  const Descriptor file(open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC));
  struct stat status {};
  if (file.get() < 0 || fstat(file.get(), &status) != 0)
    return SystemError(errno);
  if (!S_ISREG(status.st_mode))
    return Tr(kNotRegular);
  if (bytes.size() > status.st_size) {
    // posix_fallocate returns its error instead of setting errno. It may have lengthened the file
    // before failing, so the old size is restored.
    if (const int error = posix_fallocate(file.get(), 0, bytes.size()); error != 0) {
      if (ftruncate(file.get(), status.st_size) != 0)
        return SystemError(errno);
      return SystemError(error);
    }
  }
  for (qsizetype done = 0; done < bytes.size();) {
    // A write may be short: if 6000 of 10000 bytes go out, the next turn writes 4000 at offset
    // 6000.
    const ssize_t wrote = pwrite(file.get(), bytes.constData() + done,
                                 static_cast<std::size_t>(bytes.size() - done), done);
    if (wrote < 0 && errno == EINTR)
      continue;
    if (wrote <= 0)
      return SystemError(errno);
    done += wrote;
  }
  // Cuts off the old tail when the new content is shorter, then has the disk confirm the data, so
  // that late write errors are still reported.
  if (ftruncate(file.get(), bytes.size()) != 0 || fsync(file.get()) != 0)
    return SystemError(errno);
  return {};
}

bool FolderTakesNoFile(const QString& path) {
  // Only a refused permission counts; a missing folder or a read-only file system would defeat
  // writing in place too.
  return access(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), W_OK) != 0 &&
         errno == EACCES;
}

}  // namespace

std::optional<FileStamp> StampOf(const QString& path) {
  struct stat status {};
  if (stat(QFile::encodeName(path).constData(), &status) != 0)
    return std::nullopt;
  return StampFrom(status);
}

namespace {

text::Message Larger(std::size_t most) {
  // The shift turns bytes into whole mebibytes: 20971520 is shown as 20.
  return text::Message(text::Key::FileTooLarge, most >> 20);
}

// Opened without waiting, so that a named pipe is refused rather than
// waited on for a writer; a file that is not a regular one, or is larger
// than most, is closed again, said as larger says. Gives the descriptor, or
// -1 and why.
int OpenToRead(const QString& path, std::size_t most, const text::Message& larger,
               struct stat& status, text::Message& failure) {
  const int file = open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  // fstat looks at the opened file, not the path, so the checks hold for the very file that is
  // read even if the path is replaced meanwhile.
  if (file < 0 || fstat(file, &status) != 0) {
    failure = text::SystemError(errno);
  } else if (!S_ISREG(status.st_mode)) {
    failure = kNotRegular;
  } else if (static_cast<std::size_t>(status.st_size) > most) {
    failure = larger;
  } else {
    return file;
  }
  if (file >= 0)
    close(file);
  return -1;
}

}  // namespace

std::optional<ReadSchedule> ReadJournal(const Journal& journal, const QString& path,
                                        text::Message& failure, const ReadProgress& progress) {
  struct stat status {};
  const Descriptor file(OpenToRead(
      path, kMaxJournalBytes, text::Message(text::Key::JournalFileTooLarge, kMaxJournalBytes >> 20),
      status, failure));
  if (file.get() < 0)
    return std::nullopt;
  DescriptorSource source(file.get(), QFile::encodeName(path).toStdString());
  try {
    // The stamp dates from the opening, before the reading, so a change made during the read shows
    // as a difference from a later StampOf.
    return ReadSchedule{journal.Read(source, progress), StampFrom(status)};
  } catch (const ScheduleError& unreadable) {
    failure = unreadable.Reason();
  }
  return std::nullopt;
}

std::optional<QByteArray> ReadBytes(const QString& path, std::size_t most, text::Message& failure) {
  struct stat status {};
  const Descriptor file(OpenToRead(path, most, Larger(most), status, failure));
  if (file.get() < 0)
    return std::nullopt;
  QByteArray bytes;
  char buffer[1 << 16];
  while (true) {
    const ssize_t got = read(file.get(), buffer, sizeof buffer);
    if (got < 0 && errno == EINTR)
      continue;
    if (got < 0) {
      failure = text::SystemError(errno);
      return std::nullopt;
    }
    if (got == 0)
      return bytes;
    // The file may have grown since its size was checked. Testing before the append keeps the
    // result within most; exactly most bytes are accepted.
    if (static_cast<std::size_t>(bytes.size() + got) > most) {
      failure = Larger(most);
      return std::nullopt;
    }
    bytes.append(buffer, got);
  }
}

QString SaveBytes(const QString& path, const QByteArray& bytes, bool privateFile) {
  if (const QFileInfo target(path); target.exists() && !target.isFile())
    return Tr(kNotRegular);
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    if (QFileInfo(path).isFile() && FolderTakesNoFile(path))
      return WriteInPlace(path, bytes);
    return Tr(text::SystemErrorOf(file.errorString().toStdString()));
  }
  // Set before any content is written, so that private bytes are not exposed under wider
  // permissions.
  if (privateFile)
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  // The last bytes wait in the file's buffer: written out here, a failure
  // is seen before the new file takes the old one's place.
  if (file.write(bytes) != bytes.size() || !file.flush()) {
    // The reason is taken before cancelling; the old file stays as it was.
    const QString failure = Tr(text::SystemErrorOf(file.errorString().toStdString()));
    file.cancelWriting();
    return failure;
  }
  if (!file.commit())
    return Tr(text::SystemErrorOf(file.errorString().toStdString()));
  return {};
}

QByteArray Written(const Journal& journal) {
  std::ostringstream out;
  journal.Write(out);
  const std::string text = out.str();
  return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

QString WriteJournal(const Journal& journal, const QString& path) {
  return SaveBytes(path, Written(journal));
}

QStringList RecentJournals() {
  return ProgramSettings().value(kRecentKey).toStringList();
}

void RememberJournal(const QString& path) {
  QStringList recent = RecentJournals();
  const QString absolute = QFileInfo(path).absoluteFilePath();
  // Removing before prepending moves a known path to the front without a duplicate. With eight
  // entries, remembering the third keeps eight, while a new path pushes out the last.
  recent.removeAll(absolute);
  recent.prepend(absolute);
  while (recent.size() > kRecentCount) recent.removeLast();
  ProgramSettings().setValue(kRecentKey, recent);
}

}  // namespace poteri::app
