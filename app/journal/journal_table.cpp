// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/journal/journal_table.h"

#include <QScrollBar>
#include <QStyleOptionHeader>
#include <algorithm>

namespace poteri::app {

namespace {

// "Напряжение, В" as "Напряжение,\nВ"; a heading with no unit as it is.
QString TwoLines(QString heading) {
  const qsizetype comma = heading.lastIndexOf(QStringLiteral(", "));
  if (comma >= 0)
    heading.replace(comma + 1, 1, u'\n');
  return heading;
}

}  // namespace

// Measured as the toolkit measures a heading, in bold, on two lines; room for
// the sort arrow only in the column sorted by, which is fitted again when it
// changes.
QSize TwoLineHeader::sectionSizeFromContents(int logicalIndex) const {
  if (!model())
    return QHeaderView::sectionSizeFromContents(logicalIndex);
  ensurePolished();
  QStyleOptionHeader option;
  initStyleOption(&option);
  option.section = logicalIndex;
  QFont bold = font();
  bold.setBold(true);
  option.fontMetrics = QFontMetrics(bold);
  option.text = TwoLines(model()->headerData(logicalIndex, orientation()).toString());
  if (isSortIndicatorShown() && logicalIndex == sortIndicatorSection())
    option.sortIndicator = QStyleOptionHeader::SortDown;
  return style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), this);
}

void TwoLineHeader::initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const {
  QHeaderView::initStyleOptionForIndex(option, logicalIndex);
  option->text = TwoLines(option->text);
}

JournalTable::JournalTable(QWidget* parent) : QTableView(parent), kept_(new QTableView(this)) {
  setHorizontalHeader(new TwoLineHeader(this));
  setHorizontalScrollMode(ScrollPerPixel);
  kept_->setHorizontalHeader(new TwoLineHeader(kept_));
  kept_->setObjectName(QStringLiteral("JournalKeptColumns"));
  kept_->setAccessibleName(QStringLiteral("Итоги строк"));
  kept_->setFocusPolicy(Qt::NoFocus);
  kept_->verticalHeader()->hide();
  kept_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  kept_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  kept_->setVerticalScrollMode(verticalScrollMode());
  kept_->setFrameShape(QFrame::NoFrame);
  kept_->setWordWrap(false);
  kept_->setEditTriggers(NoEditTriggers);
  kept_->horizontalHeader()->setStretchLastSection(true);
  kept_->horizontalHeader()->setSectionsClickable(true);
  kept_->hide();
  // One vertical position for both.
  connect(verticalScrollBar(), &QScrollBar::valueChanged, kept_->verticalScrollBar(),
          &QScrollBar::setValue);
  connect(kept_->verticalScrollBar(), &QScrollBar::valueChanged, verticalScrollBar(),
          &QScrollBar::setValue);
}

void JournalTable::SetModel(QAbstractItemModel* model, int firstKept) {
  setModel(model);
  firstKept_ = firstKept;
  kept_->setModel(model);
  kept_->setSelectionModel(selectionModel());
  kept_->setSelectionBehavior(selectionBehavior());
  for (int column = 0; column < model->columnCount(); ++column)
    kept_->setColumnHidden(column, column < firstKept);
  // The kept columns as wide as the table's own, which a click on either's
  // heading sorts.
  connect(horizontalHeader(), &QHeaderView::sectionResized, this,
          [this](int column, int, int size) {
            if (column >= firstKept_)
              kept_->horizontalHeader()->resizeSection(column, size);
            PlaceKept();
          });
  connect(kept_->horizontalHeader(), &QHeaderView::sectionClicked, horizontalHeader(),
          &QHeaderView::sectionClicked);
  connect(horizontalHeader(), &QHeaderView::sortIndicatorChanged, kept_->horizontalHeader(),
          [this](int column, Qt::SortOrder order) {
            kept_->horizontalHeader()->setSortIndicatorShown(true);
            kept_->horizontalHeader()->setSortIndicator(column, order);
          });
  viewport()->stackUnder(kept_);
  PlaceKept();
}

int JournalTable::KeptWidth() const {
  int width = 0;
  for (int column = firstKept_; model() && column < model()->columnCount(); ++column)
    width += columnWidth(column);
  return width;
}

// Over the right edge of the table's viewport while its columns do not all
// fit, and away once they do.
void JournalTable::PlaceKept() {
  if (!model())
    return;
  const int kept = KeptWidth();
  const bool needed =
      horizontalHeader()->length() > viewport()->width() && kept < viewport()->width() * 2 / 3;
  kept_->setVisible(needed);
  if (!needed)
    return;
  for (int column = firstKept_; column < model()->columnCount(); ++column)
    kept_->horizontalHeader()->resizeSection(column, columnWidth(column));
  kept_->horizontalHeader()->setFixedHeight(horizontalHeader()->height());
  kept_->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
  kept_->setGeometry(viewport()->geometry().right() + 1 - kept, frameWidth(), kept,
                     viewport()->height() + horizontalHeader()->height());
  // Over the table's heading too, which is made after it.
  kept_->raise();
  kept_->verticalScrollBar()->setValue(verticalScrollBar()->value());
}

void JournalTable::resizeEvent(QResizeEvent* event) {
  QTableView::resizeEvent(event);
  PlaceKept();
}

void JournalTable::updateGeometries() {
  QTableView::updateGeometries();
  PlaceKept();
}

// A column the kept ones would cover is scrolled out from under them; one of
// theirs needs no scrolling across.
void JournalTable::scrollTo(const QModelIndex& index, ScrollHint hint) {
  if (!kept_->isVisible() || !index.isValid()) {
    QTableView::scrollTo(index, hint);
    return;
  }
  const int scrolled = horizontalScrollBar()->value();
  QTableView::scrollTo(index, hint);
  if (index.column() >= firstKept_) {
    horizontalScrollBar()->setValue(scrolled);
    return;
  }
  const int right = columnViewportPosition(index.column()) + columnWidth(index.column());
  const int covered = right - (viewport()->width() - KeptWidth());
  if (covered > 0)
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + covered);
}

}  // namespace poteri::app
