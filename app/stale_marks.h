// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <cstddef>
#include <functional>

#include "app/qt_text.h"
#include "calc/stale_results.h"

class QWidget;

namespace poteri {
class Form;
}

namespace poteri::app {

// Shows which tabs' results are not current: from a recalculation that an
// error cut short until the tab's next complete one, its result fields keep
// the earlier figures, drawn greyed, with a tooltip and an accessible
// description that say why. Which tabs those are is the form's tracer's to
// tell; the window only mirrors it.
class StaleMarks : public QObject {
 public:
  StaleMarks(Form& form, QWidget& window);
  ~StaleMarks() override;

  // Told the tab's index (its page's, too) after each recalculation of it.
  void OnRecalculated(std::function<void(int)> listener) { recalculated_ = std::move(listener); }
  bool IsCurrent(int tab) const { return stale_.IsCurrent(static_cast<std::size_t>(tab)); }
  // Marks the tab's result fields as its state is; a page made later calls it
  // once its widgets are there.
  void Mirror(int tab);

 private:
  Form& form_;
  QWidget& window_;
  StaleResults stale_;
  std::function<void(int)> recalculated_;
};

// Why a result field is drawn greyed.
inline const QString kNotCurrent = Tr(text::Key::NotRecalculated);

}  // namespace poteri::app
