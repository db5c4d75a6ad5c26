// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QTabBar;
class QWidget;

namespace poteri::app {

// What a screen reader is told of the main window beyond what the toolkit
// tells: the window is a frame named by its title, without the title's
// leading space, and its page tabs say which of them is in front (selected;
// focused too, as the toolkit has it), as it changes.
void DescribeMainWindow(QWidget& window, QTabBar& tabs);

}  // namespace poteri::app
