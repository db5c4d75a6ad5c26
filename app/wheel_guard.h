#pragma once

#include <QObject>

class QComboBox;

namespace poteri::app {

// Keeps a list from changing its choice under a mouse wheel that only passes
// over it: the wheel chooses only in the list that has the focus, and a click
// or Tab, not the wheel, gives it the focus.
class WheelGuard : public QObject {
 public:
  explicit WheelGuard(QObject* parent) : QObject(parent) {}

  void Guard(QComboBox& list);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace poteri::app
