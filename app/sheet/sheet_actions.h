// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>

#include "calc/tform2.h"
#include "calculation/sheet.h"

class QAction;
class QDialog;
class QTabWidget;
class QWidget;

namespace poteri::app {

class WorkingView;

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
  // The tab's results were recalculated: the working shown for that tab
  // follows, once the recalculation has run its course.
  void Recalculated(int tab);
  // Writes the sheet of the tab in front with the title block; returns why
  // it could not, or nothing.
  QString SaveSheet(const QString& path, const TitleBlock& titleBlock) const;

 private:
  Sheet SheetOf(int tab, TitleBlock titleBlock = {}) const;
  void ShowWorking();
  // Puts the working of the tab it shows into the window, where it was read.
  void FillWorking();
  void AskAndSave();

  TForm2& form_;
  QTabWidget& pages_;
  QWidget& window_;
  QAction* working_;
  QAction* save_;
  QPointer<QDialog> dialog_;
  WorkingView* view_ = nullptr;
  int workingTab_ = -1;
  bool refreshing_ = false;
};

// Where the working window goes, frame included, for the main window's frame
// on its screen's free area: beside it, on the side with room for the whole
// window; where neither side has, against the edge of the side with more
// room, so that it covers as little of the main window as it can.
QRect PlaceBeside(const QRect& main, QSize working, const QRect& screen);

}  // namespace poteri::app
