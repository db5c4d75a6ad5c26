// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/stale_marks.h"

#include <QPalette>
#include <QWidget>

#include "calc/tabs.h"
#include "form/form.h"

namespace poteri::app {

namespace {

// Greyed as a disabled field's text, which the field is not: its figures can
// still be selected and copied.
void Mark(QWidget& field, bool current) {
  // The accessible description doubles as the field's state, empty meaning current, so a field
  // already marked as asked is left alone.
  if (current == field.accessibleDescription().isEmpty())
    return;
  if (current) {
    // An empty palette sets no colours of its own, so the field inherits them again.
    field.setPalette(QPalette());
    field.setToolTip({});
    field.setAccessibleDescription({});
    return;
  }
  QPalette greyed;
  greyed.setColor(QPalette::Text, field.palette().color(QPalette::Disabled, QPalette::Text));
  field.setPalette(greyed);
  field.setToolTip(kNotCurrent);
  field.setAccessibleDescription(kNotCurrent);
}

}  // namespace

StaleMarks::StaleMarks(Form& form, QWidget& window)
    : QObject(&window), form_(form), window_(window) {
  // The fields are marked before the listener hears of the tab, so it finds them up to date.
  stale_.SetListener([this](std::size_t tab) {
    Mirror(static_cast<int>(tab));
    if (recalculated_)
      recalculated_(static_cast<int>(tab));
  });
  form_.SetTracer(&stale_);
}

StaleMarks::~StaleMarks() {
  // The form holds a pointer to stale_, so it must outlive this object and let go here.
  form_.SetTracer(nullptr);
}

void StaleMarks::Mirror(int tab) {
  const Tab& described = Tabs()[static_cast<std::size_t>(tab)];
  const bool current = IsCurrent(tab);
  for (Member field : described.fields) {
    if (RoleOf(described, field) != Role::Result)
      continue;
    if (auto* widget = window_.findChild<QWidget*>(QString::fromStdString(NameOf(field))))
      Mark(*widget, current);
  }
}

}  // namespace poteri::app
