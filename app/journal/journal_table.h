// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHeaderView>
#include <QTableView>

namespace poteri::app {

// Column headings on two lines, the unit under the quantity ("Напряжение,"
// over "В"), so that a column is as narrow as its figures allow; the model's
// headings, which a screen reader reads, keep one line.
class TwoLineHeader : public QHeaderView {
 public:
  explicit TwoLineHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

 protected:
  QSize sectionSizeFromContents(int logicalIndex) const override;
  void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override;
};

// The journal's table, whose last columns, from the first given, stay in
// view at its right edge while the columns before them scroll beneath: on a
// narrow screen the results stay beside whichever inputs are shown. The
// columns kept in view are drawn by a second view of the same model and
// selection, which takes no focus; the table itself holds every column, for
// the keyboard and a screen reader.
class JournalTable : public QTableView {
 public:
  explicit JournalTable(QWidget* parent);

  // The model and the first column kept in view.
  void SetModel(QAbstractItemModel* model, int firstKept);
  QTableView& Kept() const { return *kept_; }
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void updateGeometries() override;

 private:
  int KeptWidth() const;
  void PlaceKept();

  QTableView* kept_;
  int firstKept_ = 0;
};

}  // namespace poteri::app
