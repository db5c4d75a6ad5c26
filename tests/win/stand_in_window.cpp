// SPDX-License-Identifier: GPL-3.0-or-later
#include <windows.h>

#include <filesystem>
#include <fstream>

#include "win/common/arguments.h"

// Stands in for the window beside poteri.com: writes the arguments it was
// started with, one a line in UTF-8, into started.txt in its own folder,
// whole or not at all for the test that waits for it.
int main() {
  wchar_t self[MAX_PATH];
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  const std::filesystem::path folder = std::filesystem::path(self).parent_path();
  poteri::win::Arguments arguments;
  {
    std::ofstream out(folder / "started.part", std::ios::binary);
    for (int i = 1; i < arguments.Count(); ++i) out << arguments.Values()[i] << '\n';
  }
  std::filesystem::rename(folder / "started.part", folder / "started.txt");
}
