// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <unordered_map>

#include "app/typing_filter.h"
#include "form/form.h"

class QWidget;

namespace poteri::app {

// Binds every field of a form to the widget of the same object name: what the
// user does in a widget reaches the form as a user action, and every change
// the form reports is copied into the widget at once with the widget's
// signals blocked, so that a write from code never comes back as an edit.
class Binder : public QObject {
 public:
  Binder(Form& form, QObject* parent);
  ~Binder() override;

  // Binds each field of the form to its widget under root, fills the lists
  // and radio groups with the field's items and shows the field's state.
  // Fields already bound, and fields with no widget under root yet (a page
  // made later), are left as they are: a later call binds the latter.
  void Bind(QWidget& root);

 private:
  void Bind(Field& field, QWidget& widget);
  void Mirror(const Field& field);

  Form& form_;
  TypingFilter typing_;
  std::unordered_map<const Field*, QWidget*> widgets_;
};

}  // namespace poteri::app
