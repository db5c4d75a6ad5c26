#pragma once

class QCoreApplication;

namespace poteri::app {

// Makes the toolkit's own texts (the fields' context menu, the buttons of the
// message boxes) Russian, from the translations installed with Qt. Without
// them the toolkit's English texts stay; returns whether they were found.
bool InstallRussianQtTexts(QCoreApplication& app);

}  // namespace poteri::app
