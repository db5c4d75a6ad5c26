#include "cli.h"

namespace poteri::cli {

bool IsCommand(int, char**) { return false; }

int Main(int, char**) { return 2; }

}  // namespace poteri::cli
