// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QScrollArea>
#include <QString>

namespace poteri::app {

// The working of a calculation laid out as a reader takes it in, a screen
// reader included: its headings and paragraphs as texts, its tables as
// tables, with head cells, rows and columns that a screen reader walks
// through. It is made from the rich text the sheet is drawn from, so that the
// window and the sheet say the same. Each text and each cell can be selected
// and copied; the whole working is copied as plain text, a table row to a
// line with its cells apart by tabs.
class WorkingView : public QScrollArea {
 public:
  explicit WorkingView(QWidget* parent);

  // Lays the working out anew, scrolled to where it was read.
  void SetHtml(const QString& html);
  QString PlainText() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Once the page is laid out at its width: each table's rows as tall as
  // their wrapped cells, and the place read.
  void Fit(int read);
};

}  // namespace poteri::app
