// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSettings>

namespace poteri::app {

// What the program remembers between runs (the folder sheets go to, the title
// block, the recent schedules): one file, ~/.config/poteri/poteri.conf.
inline QSettings ProgramSettings() {
  return QSettings(QStringLiteral("poteri"), QStringLiteral("poteri"));
}

}  // namespace poteri::app
