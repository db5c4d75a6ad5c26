// SPDX-License-Identifier: GPL-3.0-or-later
#include "win/common/precision.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <string>

#include "calc/tabs.h"
#include "calculation/calculation.h"

namespace poteri::win {
namespace {

// A single-phase aluminium line of 211 m laid in a group of 12-14 cables,
// 2162,6 W at 220 V and cos φ 0,64: the load current from the stored doubles
// is 15,359374999999998..., 1e-15 below the tie 15,359375. A 64-bit
// significand keeps it below and writes "15,35937", as the Linux build does;
// a 53-bit one rounds onto the tie, and ties to even write "15,35938".
constexpr char kCurrent[] = "15,35937";
constexpr char kCurrentAt53Bits[] = "15,35938";

// What one thread computes, and with what precision control.
struct Computed {
  std::uint16_t controlWord = 0;
  std::string current;
};

Computed Compute() {
  const Calculation calculation(*FindTab("select"), {{"material", "0"},
                                                     {"length", "211"},
                                                     {"power", "2162.6"},
                                                     {"cos", "0.64"},
                                                     {"phases", "1"},
                                                     {"loss", "6.3"},
                                                     {"temperature", "19"},
                                                     {"laying", "10"}});
  return {X87ControlWord(), calculation.Computed(&TForm2::TokS).value_or("")};
}

// Runs the work on a thread made as Windows makes one, with the control word
// that thread starts with.
template <typename Work>
void OnNewThread(Work& work) {
  const auto run = [](void* it) -> DWORD {
    (*static_cast<Work*>(it))();
    return 0;
  };
  const HANDLE thread = CreateThread(nullptr, 0, run, &work, 0, nullptr);
  ASSERT_NE(thread, nullptr);
  WaitForSingleObject(thread, INFINITE);
  CloseHandle(thread);
}

// The precision control of the x87 control word: bits 8 and 9.
std::uint16_t Precision(std::uint16_t controlWord) {
  return controlWord & 0x0300;
}

TEST(Precision, TheMainThreadComputesAsLinuxDoes) {
  ASSERT_TRUE(EnsureExtendedPrecision());
  const Computed main = Compute();
  EXPECT_EQ(main.controlWord, 0x037F);
  EXPECT_EQ(main.current, kCurrent);
}

TEST(Precision, ALaterThreadStartsAt53BitsAndComputesOtherFigures) {
  Computed later;
  auto work = [&] { later = Compute(); };
  OnNewThread(work);
  EXPECT_EQ(later.controlWord, 0x027F);
  EXPECT_EQ(later.current, kCurrentAt53Bits);
}

TEST(Precision, IsSetOnAThreadThatLacksIt) {
  bool ensured = false;
  Computed later;
  auto work = [&] {
    ensured = EnsureExtendedPrecision();
    later = Compute();
  };
  OnNewThread(work);
  EXPECT_TRUE(ensured);
  EXPECT_EQ(Precision(later.controlWord), 0x0300);
  EXPECT_EQ(later.current, kCurrent);
}

}  // namespace
}  // namespace poteri::win
