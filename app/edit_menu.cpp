// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/edit_menu.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QMenu>

namespace poteri::app {

namespace {

// An action's text without the shortcut that follows a tab.
QString Label(const QAction& action) {
  return action.text().section(u'\t', 0, 0);
}

bool IsUndoOrRedo(const QAction& action) {
  const QString label = Label(action);
  // Qt names these actions through its own "QLineEdit" translations, so the same lookup recognises
  // them in whichever language is loaded.
  return label == QCoreApplication::translate("QLineEdit", "&Undo") ||
         label == QCoreApplication::translate("QLineEdit", "&Redo");
}

// Separators left at the top or the bottom, or next to each other.
void TidySeparators(QMenu& menu) {
  QAction* previous = nullptr;
  // The loop walks the list that actions() returned by value, so removing an action from the menu
  // does not disturb it.
  for (QAction* action : menu.actions()) {
    // Here previous is the last action kept, so once Undo and Redo are gone the separator that
    // followed them counts as leading and goes too.
    if (action->isSeparator() && (!previous || previous->isSeparator()))
      menu.removeAction(action);
    else
      previous = action;
  }
  if (previous && previous->isSeparator())
    menu.removeAction(previous);
}

}  // namespace

QMenu* MakeEditMenu(QLineEdit& edit, bool filtered) {
  QMenu* menu = edit.createStandardContextMenu();
  for (QAction* action : menu->actions()) {
    if (IsUndoOrRedo(*action))
      menu->removeAction(action);
    else if (filtered)
      action->setText(Label(*action));
  }
  TidySeparators(*menu);
  return menu;
}

void UseEditMenu(QLineEdit& edit, bool filtered, const QList<QAction*>& extra) {
  edit.setContextMenuPolicy(Qt::CustomContextMenu);
  // With the field as the context object the connection ends with it, so the captured reference is
  // not used after the field is destroyed.
  QObject::connect(&edit, &QWidget::customContextMenuRequested, &edit,
                   [&edit, filtered, extra](const QPoint& position) {
                     QMenu* menu = MakeEditMenu(edit, filtered);
                     if (!extra.isEmpty()) {
                       menu->addSeparator();
                       menu->addActions(extra);
                     }
                     // popup() returns at once, so the menu has to delete itself on closing; the
                     // extra actions stay with their owners.
                     menu->setAttribute(Qt::WA_DeleteOnClose);
                     menu->popup(edit.mapToGlobal(position));
                   });
}

}  // namespace poteri::app
