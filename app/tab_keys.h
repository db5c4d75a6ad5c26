// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QTabWidget;

namespace poteri::app {

// The keys that turn the pages from wherever the focus is: Ctrl+Tab and
// Ctrl+PgDown to the next page, Ctrl+Shift+Tab and Ctrl+PgUp to the one
// before, round from the last to the first. They are the window's shortcuts,
// so that no field takes them first (a list would search for the tab
// character or turn its own page); the focus then goes to the row of tabs,
// drawn as focused, and the arrows turn the pages on from there. A key typed
// into the row of tabs shows its focus too, as one that moved the focus would.
class TabKeys : public QObject {
 public:
  explicit TabKeys(QTabWidget& pages);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Turn(int step);

  QTabWidget& pages_;
};

}  // namespace poteri::app
