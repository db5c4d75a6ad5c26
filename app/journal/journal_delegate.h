// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStyledItemDelegate>

namespace poteri::app {

class JournalModel;

// The journal's cell editors: a list's cell is a drop-down list of the
// field's items, a number's cell a line typed into through the tab's own
// field on a form of its own, under the same key filter and typing rules, so
// that the text the cell takes is the text the tab's field would hold.
class JournalDelegate : public QStyledItemDelegate {
 public:
  JournalDelegate(JournalModel& model, QObject* parent);

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model,
                    const QModelIndex& index) const override;

 private:
  JournalModel& model_;
};

}  // namespace poteri::app
