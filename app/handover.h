// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace poteri::app {

// Starts the window program (app/window_main.cpp) in this process's place
// with the same arguments, the program's name among them, so that the
// desktop, the settings and the window's title know it as poteri. It is
// looked for where the package installs it, then beside this program, as in
// the build tree. Returns only when it cannot be started, with the exit
// status of a command that cannot run, having said why.
int HandOverToWindowProgram(char** argv);

}  // namespace poteri::app
