// SPDX-License-Identifier: GPL-3.0-or-later
#include "os/files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

namespace poteri::os {
namespace {

namespace fs = std::filesystem;

// A folder of its own for each test, named in Cyrillic as a Russian user's
// folders are, removed after it.
class Files : public testing::Test {
 protected:
  void SetUp() override {
    const std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
    folder_ =
        fs::path(testing::TempDir()) / (u8"потери " + std::u8string(test.begin(), test.end()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  // A file in the folder holding the bytes; its name in UTF-8.
  std::string Make(std::u8string_view name, std::string_view bytes) {
    const fs::path path = folder_ / fs::path(name);
    std::ofstream(path, std::ios::binary) << bytes;
    return Utf8(path);
  }
  std::string Utf8(const fs::path& path) const {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
  }

  fs::path folder_;
};

std::string ReadAll(int descriptor) {
  std::string text;
  char buffer[7];  // small, so that the text comes in many reads
  for (;;) {
    const auto got = read(descriptor, buffer, sizeof buffer);
    if (got <= 0)
      return text;
    text.append(buffer, static_cast<std::size_t>(got));
  }
}

// A schedule saved on Windows: CRLF line ends, a byte 0x1A that a text-mode
// read takes for the end, a lone CR and LF, a byte of Windows-1251.
constexpr std::string_view kBytes = "id,length\r\n\"ЩР-1\x1A\",100\r\n\xC0\r\rlast\n";

TEST_F(Files, AFileIsReadAsItsBytesUnderACyrillicName) {
  const std::string path = Make(u8"журнал линий.csv", kBytes);
  const int descriptor = OpenForReading(path);
  ASSERT_GE(descriptor, 0) << path;
  EXPECT_EQ(ReadAll(descriptor), kBytes);
  EXPECT_TRUE(IsOpen(descriptor));
  close(descriptor);
  EXPECT_FALSE(IsOpen(descriptor));
}

TEST_F(Files, AMissingFileIsNotOpened) {
  errno = 0;
  EXPECT_EQ(OpenForReading(Utf8(folder_ / u8"нет такого.csv")), -1);
  EXPECT_EQ(errno, ENOENT);
}

TEST_F(Files, AFileIsToldApartFromEveryOtherUnderAnyName) {
  const std::string schedule = Make(u8"щит.csv", kBytes);
  const std::string copy = Make(u8"копия.csv", kBytes);
  fs::create_hard_link(fs::path(folder_ / u8"щит.csv"), folder_ / u8"ссылка.csv");
  fs::create_directories(folder_ / u8"папка");

  const int descriptor = OpenForReading(schedule);
  ASSERT_GE(descriptor, 0);
  struct Row {
    const char* what;
    std::string path;
    bool same;
  };
  const Row rows[] = {
      {"the same name", schedule, true},
      {"through the folder's own entry", Utf8(folder_ / u8"папка" / u8".." / u8"щит.csv"), true},
      {"a hard link", Utf8(folder_ / u8"ссылка.csv"), true},
      // Windows gives no inode: a file told apart by size, time or device
      // alone would be taken for this one.
      {"a copy of the same bytes", copy, false},
      {"the folder it is in", Utf8(folder_), false},
      {"a name of nothing", Utf8(folder_ / u8"нет.csv"), false},
#ifdef _WIN32
      {"its name in capitals", Utf8(folder_ / u8"ЩИТ.CSV"), true},
#endif
  };
  for (const Row& row : rows) EXPECT_EQ(IsSameFile(descriptor, row.path), row.same) << row.what;
  close(descriptor);
}

}  // namespace
}  // namespace poteri::os
