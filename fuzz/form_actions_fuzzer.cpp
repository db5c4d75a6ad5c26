// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdio>
#include <cstdlib>

#include "fuzz/checks.h"

namespace {

// How deep the actions nested, so that the bound on nesting can be judged.
void ReportNesting() {
  std::fprintf(stderr, "deepest nesting: %d handler runs\n", poteri::fuzz::DeepestNesting());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::atexit(ReportNesting);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (const auto finding = poteri::fuzz::CheckFormActions(data, size)) {
    std::fprintf(stderr, "finding: %s\n", finding->c_str());
    std::abort();
  }
  return 0;
}
