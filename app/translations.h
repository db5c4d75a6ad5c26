// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QCoreApplication;

namespace poteri::app {

// Makes the window Russian whatever the locale: the toolkit's own texts (the
// fields' context menu, the buttons of the message boxes, the file dialogs)
// from the translations installed with Qt, the few those lack from the
// program's catalogue, and the file types' names in Russian. Without Qt's
// translations most of the toolkit's English texts stay; returns whether
// they were found.
bool InstallRussianQtTexts(QCoreApplication& app);

}  // namespace poteri::app
