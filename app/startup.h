// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

class QString;

namespace poteri {
class Form;
}

namespace poteri::app {

class MainWindow;

// The program with its window: `poteri` alone opens it, and
// `poteri --screenshot DIR` opens it, lets the first calculation run, saves
// each tab of the window as a PNG into DIR and ends. The command line answers
// `--version` and `--help`, and refuses options the window does not know,
// before any window exists. Without a display, says so and returns 2.
// `screenshots` is the folder of `--screenshot DIR`, read with the other
// options before any window exists. `schedule` is a schedule file to open in
// the journal of lines beside the window; with screenshots, the journal's
// picture is saved as well. Without a schedule, a journal an earlier session
// left unsaved is offered back.
int Run(char** argv, const std::optional<std::string>& screenshots,
        const std::optional<std::string>& schedule = std::nullopt);

// Lets the first calculation run, then saves each tab's page into the folder
// under the tab's screenshot name; false, with a line on standard error for
// each, when a file could not be written.
bool SaveScreenshots(MainWindow& window, Form& form, const QString& folder);

}  // namespace poteri::app
