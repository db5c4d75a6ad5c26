// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QString;

namespace poteri {
class Form;
}

namespace poteri::app {

class MainWindow;

// The program with its window: `poteri` alone opens it, and
// `poteri --screenshot DIR` opens it, lets the first calculation run, saves
// each tab of the window as a PNG into DIR and ends. The command line answers
// `--version` and `--help` before any window exists.
int Run(int argc, char** argv);

// Lets the first calculation run, then saves each tab's page into the folder
// under the tab's screenshot name; false when the folder or a file could not
// be written.
bool SaveScreenshots(MainWindow& window, Form& form, const QString& folder);

}  // namespace poteri::app
