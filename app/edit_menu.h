// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>

class QAction;
class QLineEdit;
class QMenu;

namespace poteri::app {

// The context menu of a single-line field: the toolkit's own menu without
// Undo and Redo, which the form's rewrites of the text would make lie about
// what they undo; in a field whose keys go through the form's key filter the
// actions also drop their shortcut texts, since the filter swallows those
// keys. The caller owns the menu.
QMenu* MakeEditMenu(QLineEdit& edit, bool filtered);

// Shows that menu on a right click in the field, the extra actions below it.
void UseEditMenu(QLineEdit& edit, bool filtered, const QList<QAction*>& extra = {});

}  // namespace poteri::app
