// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QString>

namespace poteri::app {

// Where "Сохранить расчёт в PDF…" proposes to save a tab's sheet: a file named
// for the tab and the day ("Подбор кабеля 2026-12-16.pdf"), in the folder a
// sheet was last saved to, which is remembered between runs, or else in the
// user's documents folder.
QString ProposedSheetPath(const QString& tabTitle, QDate today);

// Remembers the folder of a sheet just saved.
void RememberSheetFolder(const QString& savedPath);

}  // namespace poteri::app
