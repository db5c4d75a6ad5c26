// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class QWidget;

namespace poteri::app {

// Marks the end of one start-up step. With POTERI_STARTUP_TRACE set in the
// environment each mark prints to standard error the milliseconds since the
// first mark, the processor time used since the process started, the
// resident memory in KiB and the step; without it a mark
// costs a test of one flag.
void MarkStartup(const char* step);

// Marks the first frame of the window once it is painted and handed to the
// screen, then runs `then`: what the first frame does not show waits for it.
// With POTERI_FIRST_FRAME=exit in the environment the process ends right
// after the mark, so that timing the whole process gives what a user waits
// for before the window shows.
void WatchFirstFrame(QWidget& window, std::function<void()> then = {});

}  // namespace poteri::app
