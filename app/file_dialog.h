// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QFileDialog;

namespace poteri::app {

// Makes Qt's own file dialog write the files' sizes and dates as the window
// does, in Russian, rather than by the locale of the system ("15 bytes",
// "2 Jan"). A dialog of the desktop's own is left as the desktop shows it.
void InWindowLanguage(QFileDialog& dialog);

}  // namespace poteri::app
