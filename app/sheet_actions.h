// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

#include "calc/tform2.h"
#include "calculation/sheet.h"

class QAction;
class QDialog;
class QTabWidget;
class QTextBrowser;
class QWidget;

namespace poteri::app {

// The working of the tab in front and its calculation sheet, offered by the
// context menus of the result fields and of the pages and by function keys,
// which the key filter of the numeric fields lets through. Both are made
// from a calculation of the tab's inputs on a fresh form, as the command
// line makes them.
class SheetActions : public QObject {
 public:
  SheetActions(TForm2& form, QTabWidget& pages, QWidget& window);

  // "Ход расчёта…" and "Сохранить расчёт в PDF…", in menu order.
  QList<QAction*> Actions() const { return {working_, save_}; }

  // The sheet of the tab in front.
  Sheet CurrentSheet() const;
  // Writes the sheet of the tab in front; returns why it could not, or
  // nothing.
  QString SaveSheet(const QString& path) const;

 private:
  void ShowWorking();
  void AskAndSave();

  TForm2& form_;
  QTabWidget& pages_;
  QWidget& window_;
  QAction* working_;
  QAction* save_;
  QPointer<QDialog> dialog_;
  QTextBrowser* browser_ = nullptr;
};

}  // namespace poteri::app
