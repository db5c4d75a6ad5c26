#pragma once

namespace poteri::app {

// The program with its window: `poteri` alone opens it, `poteri --version`
// prints the version, and `poteri --screenshot DIR` opens it, lets the first
// calculation run, saves each tab of the window as a PNG into DIR and ends.
int Run(int argc, char** argv);

}  // namespace poteri::app
