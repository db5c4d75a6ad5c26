#pragma once

#include <QWidget>

#include "form.h"
#include "layout.h"

class QTabWidget;

namespace poteri::app {

class Binder;
class SheetActions;

// The calculator's one window: a fixed-size dialog frame with the page control
// of the three tabs and the maker's credit line, every widget made from the
// layout tables and bound to the form's field of the same name.
class MainWindow : public QWidget {
 public:
  explicit MainWindow(Form& form, QWidget* parent = nullptr);

  QTabWidget& PageControl() const { return *pageControl_; }
  SheetActions& Sheets() const { return *sheets_; }

  // Places the window, its frame included, in the middle of the screen it is
  // on.
  void Centre();

 protected:
  bool event(QEvent* event) override;

 private:
  void BuildPages();
  void BuildPanel();
  void NameFields();
  // The context menus of the text fields and the wheel of the lists.
  void SetUpFields();
  void SetTabOrder();
  // The working and the sheet in the context menu of each page.
  void OfferSheets();

  Form& form_;
  QTabWidget* pageControl_;
  Binder* binder_;
  SheetActions* sheets_;
  bool shown_ = false;
  bool framed_ = false;
};

}  // namespace poteri::app
