// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <gtest/gtest.h>
#include <io.h>
#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "os/files.h"
#include "os/windows_console.h"
#include "os/windows_text.h"
#include "tests/win/programs.h"

namespace poteri::os {
namespace {

// WholeCharacters gives the number of bytes that can be written now; a character cut off at the
// end is left out of the count until its other bytes come.
TEST(ConsoleText, IsWrittenUpToTheLastWholeCharacter) {
  struct Row {
    const char* what;
    std::string_view text;
    std::size_t whole;
  };
  // In "5 \xE2\x80" the byte E2 starts a character of three bytes and only two are there, so the
  // count stops at 2. Bytes that no later byte can complete, such as a stray 80 or FF, count as
  // whole, or they would be held back without end.
  const Row rows[] = {
      {"nothing", "", 0},
      {"ASCII", "5 %", 3},
      {"a letter of two bytes", "м", 2},
      {"its first byte alone", "\xD0", 0},
      {"after ASCII", "ab\xD0", 2},
      {"a dash cut after two of its three bytes", "5 \xE2\x80", 2},
      {"the dash whole", "5 \xE2\x80\x94", 5},
      {"a four-byte character cut", "x\xF0\x9F\x98", 1},
      {"a stray continuation byte, written as U+FFFD", "x\x80", 2},
      {"a byte that starts no character", "x\xFF", 2},
  };
  for (const Row& row : rows) EXPECT_EQ(WholeCharacters(row.text), row.whole) << row.what;
}

// A console of the test's own, in the code page of a Russian Windows
// console, whose screen is read back as characters.
class Console : public testing::Test {
 protected:
  void SetUp() override {
    // A process can have only one console, so AllocConsole fails until the inherited one is given
    // up.
    FreeConsole();
    // The handle is fetched after AllocConsole, which sets the standard handles to the new
    // console.
    screen_ = AllocConsole() ? GetStdHandle(STD_OUTPUT_HANDLE) : INVALID_HANDLE_VALUE;
    // With a display set, a missing console is a failure; without one the test is skipped.
    if (!IsConsole(screen_)) {
      ASSERT_EQ(std::getenv("DISPLAY"), nullptr) << "no console on the display";
      GTEST_SKIP() << "Wine makes a console only on a display";
    }
    // UTF-8 bytes sent raw through this page would show as other characters, so a right screen
    // proves the text was converted.
    SetConsoleOutputCP(866);
  }
  void TearDown() override { FreeConsole(); }

  // The screen's lines, each without the blanks that fill it.
  std::vector<std::string> Lines() const {
    // Reading stops at the cursor's row, so output that ends in a newline gives an empty last
    // line.
    CONSOLE_SCREEN_BUFFER_INFO info{};
    GetConsoleScreenBufferInfo(screen_, &info);
    std::vector<std::string> lines;
    for (SHORT y = 0; y <= info.dwCursorPosition.Y; ++y) {
      std::wstring line(info.dwSize.X, L' ');
      DWORD read = 0;
      ReadConsoleOutputCharacterW(screen_, line.data(), info.dwSize.X, COORD{0, y}, &read);
      // On a blank row the search gives npos, and adding 1 wraps it to 0, so the whole row is
      // erased.
      line.erase(line.find_last_not_of(L' ') + 1);
      lines.push_back(Utf8(line));
    }
    return lines;
  }

  HANDLE screen_ = INVALID_HANDLE_VALUE;
};

// Pieces of three bytes cut the two-byte Cyrillic letters: the first holds "П" and half of "о".
// Write must still report each piece as taken in full, and the screen must show no broken letter.
TEST_F(Console, TakesUtf8InPiecesCutInsideCharacters) {
  const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(screen_), _O_BINARY);
  const std::string text = "Потери — 5 %\nСечение, мм²\n";
  for (std::size_t at = 0; at < text.size(); at += 3) {
    const std::size_t piece = std::min<std::size_t>(3, text.size() - at);
    ASSERT_EQ(Write(descriptor, text.data() + at, piece), static_cast<std::ptrdiff_t>(piece));
  }
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Потери — 5 %", "Сечение, мм²", ""}));
}

// The program in the console it is started in, as from cmd.exe: its output
// and its errors in characters, its Cyrillic arguments as typed; its errors
// in Russian, as told.
TEST_F(Console, ShowsTheProgramsCyrillicOutputAndErrors) {
  // The programs started below inherit this environment; the variable is removed again once both
  // have ended.
  SetEnvironmentVariableW(L"LANGUAGE", L"ru");
  const auto run = [](const std::wstring& arguments) {
    return win::RunAndWait(win::BesideThisTest(POTERI_CONSOLE_PROGRAM), arguments);
  };
  EXPECT_EQ(run(L"select --material мед --length 12,5"), 0);
  EXPECT_EQ(run(L"select --laying воздух"), 2);
  SetEnvironmentVariableW(L"LANGUAGE", nullptr);
  const std::vector<std::string> lines = Lines();
  const auto shown = [&](std::string_view text) {
    return std::find(lines.begin(), lines.end(), text) != lines.end();
  };
  EXPECT_TRUE(shown("Подбор кабеля"));
  EXPECT_TRUE(shown("Материал                         Медь"));
  EXPECT_TRUE(shown("Длина кабеля, м                  12,5"));
  EXPECT_TRUE(shown("Сечение кабеля, мм²              0,50"));
  // Only the start is compared, because the list of items goes on after it.
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](std::string_view line) {
    return line.starts_with("poteri select: нет пункта «воздух» в списке --laying: Открытая");
  })) << testing::PrintToString(lines);
}

}  // namespace
}  // namespace poteri::os
