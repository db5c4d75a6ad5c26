// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "tests/win/programs.h"

namespace poteri::win {
namespace {

namespace fs = std::filesystem;

// poteri.com in a folder of its own, with a stand-in for the window beside
// it, as in an installed program's folder.
class WindowStart : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / L"Poteri окно";
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    fs::copy_file(BesideThisTest(POTERI_CONSOLE_PROGRAM), folder_ / L"poteri.com");
    fs::copy_file(BesideThisTest(POTERI_STAND_IN_WINDOW), folder_ / L"poteri.exe");
  }
  void TearDown() override { fs::remove_all(folder_); }

  // The arguments the window was started with, one a line, once it has
  // written them.
  std::string Started() const {
    const fs::path written = folder_ / L"started.txt";
    for (int wait = 0; wait < 200 && !fs::exists(written); ++wait)
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::ifstream in(written, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  fs::path folder_;
};

// The window takes neither a schedule file nor an option, so starting it with
// them would drop what was asked.
TEST_F(WindowStart, ArgumentsForTheWindowAreRefusedAndNothingIsStarted) {
  for (const wchar_t* arguments : {LR"(--screenshot "C:\снимки экрана")", L"журнал.csv"}) {
    EXPECT_EQ(RunAndWait(folder_ / L"poteri.com", arguments), 2) << arguments;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_FALSE(fs::exists(folder_ / L"started.txt"));
}

TEST_F(WindowStart, WithNothingTheWindowIsStartedAlone) {
  EXPECT_EQ(RunAndWait(folder_ / L"poteri.com", L""), 0);
  EXPECT_EQ(Started(), "");
}

TEST_F(WindowStart, ASubcommandIsNotTheWindows) {
  EXPECT_EQ(RunAndWait(folder_ / L"poteri.com", L"dc --length 5"), 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_FALSE(fs::exists(folder_ / L"started.txt"));
}

TEST_F(WindowStart, IsRefusedWhenTheWindowIsNotInstalled) {
  fs::remove(folder_ / L"poteri.exe");
  EXPECT_EQ(RunAndWait(folder_ / L"poteri.com", L""), 2);
}

}  // namespace
}  // namespace poteri::win
