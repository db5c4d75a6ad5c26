// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <vector>

#include "app/layout.h"
#include "calc/tform2.h"

class QAction;
class QTabWidget;

namespace poteri::app {

class Binder;
class JournalWindow;
class MessageAlerts;
class SheetActions;
class StaleMarks;
class WheelGuard;

// The calculator's one window: a fixed-size dialog frame with the page control
// of the registry's tabs and the maker's credit line over the row of tabs,
// every widget made from the layout tables and bound to the form's field of
// the same name.
class MainWindow : public QWidget {
 public:
  // When the widgets of the tab pages are made: all in the constructor, or
  // the page in front at once and each other page when it is first shown,
  // which spares the start-up the pages a user may never open. The form is
  // complete either way; a page made later shows the form's state then.
  enum class PageBuilding { AllAtOnce, WhenFirstShown };

  explicit MainWindow(TForm2& form, PageBuilding building = PageBuilding::AllAtOnce,
                      QWidget* parent = nullptr);

  QTabWidget& PageControl() const { return *pageControl_; }
  SheetActions& Sheets() const { return *sheets_; }
  MessageAlerts& Alerts() const { return *alerts_; }
  // The journal of lines, made when first asked for and kept, hidden, once
  // closed.
  JournalWindow& Journal();

  // Places the window, its frame included, in the middle of the screen it is
  // on.
  void Centre();

 protected:
  bool event(QEvent* event) override;
  // The journal is asked first: its unsaved edits kept, both windows stay.
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildPages(PageBuilding building);
  void BuildPage(int index);
  void BuildShownPage(int index);
  // The credit line's panel, right of the last tab (see PlacePanel).
  void BuildPanel();
  void NameFields(int page);
  // The context menus of the page's text fields and the wheel of its lists.
  void SetUpFields(QWidget& sheet);
  QWidget* SetTabOrder(int page, QWidget* previous);
  // The working, the sheet and the journal in the context menu of each page.
  void OfferSheets();
  void ShowJournal();
  void SayIfTooLarge();

  TForm2& form_;
  QTabWidget* pageControl_;
  Binder* binder_;
  WheelGuard* wheelGuard_;
  SheetActions* sheets_;
  StaleMarks* staleMarks_;
  MessageAlerts* alerts_;
  QAction* journalAction_;
  JournalWindow* journal_ = nullptr;
  std::vector<bool> built_;
  bool shown_ = false;
  bool framed_ = false;
  bool toldTooLarge_ = false;
};

}  // namespace poteri::app
