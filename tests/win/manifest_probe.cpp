// SPDX-License-Identifier: GPL-3.0-or-later
#include <windows.h>

#include <cstdio>

// Carries the resources every Poteri program carries, and says what its
// manifest gave it: the code page of narrow texts, and its first argument as
// the C library read it in that code page, into the file named second.
int main(int argc, char** argv) {
  if (argc < 3)
    return 2;
  std::FILE* out = std::fopen(argv[2], "wb");
  if (!out)
    return 2;
  std::fprintf(out, "%u %s", GetACP(), argv[1]);
  return std::fclose(out) == 0 ? 0 : 2;
}
