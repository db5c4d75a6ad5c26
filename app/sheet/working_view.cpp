// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/sheet/working_view.h"

#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QStringList>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

namespace poteri::app {

namespace {

// How much larger than the window's font a heading is, per step of the
// size the rich text gives it (the sheet's title is two steps up).
constexpr double kSizeStep = 0.2;

// Qt marks a line break inside a block with U+2028 and a break between blocks with U+2029. Both
// become newlines here, and no-break spaces become ordinary ones, so copied text holds plain
// characters.
QString Plain(QString text) {
  text.replace(QChar::LineSeparator, u'\n');
  text.replace(QChar::ParagraphSeparator, u'\n');
  text.replace(QChar::Nbsp, u' ');
  return text;
}

// Selects from the first to the last position in the cell, so a cell of several blocks comes out
// whole: blocks "a" and "b" give "a\nb" once Plain has turned the separator.
QString CellText(const QTextTableCell& cell) {
  QTextCursor cursor = cell.firstCursorPosition();
  cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
  return Plain(cursor.selectedText());
}

QLabel* Paragraph(const QTextBlock& block, QWidget& parent) {
  auto* label = new QLabel(Plain(block.text()), &parent);
  // Without this the label would guess the format, and text that looks like markup would be
  // rendered instead of shown.
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  // Selectable by keys too, so that Tab stops at every paragraph.
  label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  // The first fragment's format decides the look of the whole label. The caller passes only blocks
  // with text, so there is a first fragment.
  const QTextCharFormat format = block.begin().fragment().charFormat();
  QFont font = label->font();
  font.setBold(format.fontWeight() >= QFont::Bold);
  // An adjustment of 2 gives 1 + 0.2 * 2 = 1.4 times the window's font; a block without the
  // property reads as 0 and keeps its size.
  const double scale = 1 + kSizeStep * format.intProperty(QTextFormat::FontSizeAdjustment);
  // A QFont has its size in either pixels or points, and the other getter returns -1, so the unit
  // in use is the one to scale.
  if (font.pixelSize() > 0)
    font.setPixelSize(qRound(font.pixelSize() * scale));
  else
    font.setPointSizeF(font.pointSizeF() * scale);
  label->setFont(font);
  return label;
}

// A table as tall as its rows, which wrap at the width the page gives the
// widest column; the head row is the table's head.
QTableWidget* Table(const QTextTable& source, const QString& name, QWidget& parent) {
  const int columns = source.columns();
  // Row 0 of the source becomes the head, so source row r lands in row r - 1. The source needs at
  // least one column, as the search for the widest starts at column 0.
  auto* table = new QTableWidget(source.rows() - 1, columns, &parent);
  table->setAccessibleName(name);
  QStringList head;
  int widest = 0;
  std::vector<int> lengths(columns, 0);
  for (int column = 0; column < columns; ++column) {
    head << CellText(source.cellAt(0, column));
    for (int row = 1; row < source.rows(); ++row) {
      const QTextTableCell cell = source.cellAt(row, column);
      auto* item = new QTableWidgetItem(CellText(cell));
      item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      QFont font = table->font();
      font.setBold(cell.firstCursorPosition().charFormat().fontWeight() >= QFont::Bold);
      item->setFont(font);
      table->setItem(row - 1, column, item);
      lengths[column] = std::max(lengths[column], static_cast<int>(item->text().size()));
    }
    // Width is judged by the characters of the longest body cell, head cells left out. The
    // comparison is strict, so the leftmost column wins a tie: lengths 4, 12, 12 choose column 1.
    if (lengths[column] > lengths[widest])
      widest = column;
  }
  table->setHorizontalHeaderLabels(head);
  table->verticalHeader()->hide();
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setWordWrap(true);
  // The table never scrolls by itself: it takes the height of its contents and the page around it
  // scrolls.
  table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  table->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
  table->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  QHeaderView& header = *table->horizontalHeader();
  // This call sets the mode of every column, so it must come before the one that lets the widest
  // column stretch, or it would undo it.
  header.setSectionResizeMode(QHeaderView::ResizeToContents);
  header.setSectionResizeMode(widest, QHeaderView::Stretch);
  return table;
}

}  // namespace

WorkingView::WorkingView(QWidget* parent) : QScrollArea(parent) {
  // The page follows the viewport's width, which is what makes paragraphs and cells wrap.
  setWidgetResizable(true);
  setFrameShape(QFrame::NoFrame);
}

void WorkingView::SetHtml(const QString& html) {
  // Read before the old page is taken out, since replacing the page changes the scroll bar's range
  // and value.
  const int read = verticalScrollBar()->value();
  QTextDocument document;
  document.setHtml(html);
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  QString lastText;
  // Walks the top level of the document in order. At a block the current frame is null, so the
  // cast fails and the block branch is tried.
  for (auto part = document.rootFrame()->begin(); !part.atEnd(); ++part) {
    if (auto* table = qobject_cast<QTextTable*>(part.currentFrame())) {
      // A table of no rows says nothing the text around it does not.
      if (table->rows() > 1)
        layout->addWidget(Table(*table, lastText, *page));
    } else if (const QTextBlock block = part.currentBlock(); !block.text().isEmpty()) {
      QLabel* paragraph = Paragraph(block, *page);
      // The latest paragraph becomes the accessible name of the table that follows it.
      lastText = paragraph->text();
      layout->addWidget(paragraph);
    }
  }
  layout->addStretch();
  // takeWidget hands ownership back, so the old page is deleted here; on the first call it returns
  // null, which delete accepts.
  delete takeWidget();
  setWidget(page);
  // Queued so that Fit runs from the event loop, after the new page has been put in place.
  QMetaObject::invokeMethod(
      this, [this, read] { Fit(read); }, Qt::QueuedConnection);
}

// A new width wraps the cells differently, so the row heights are fitted again once the resize is
// done.
void WorkingView::resizeEvent(QResizeEvent* event) {
  QScrollArea::resizeEvent(event);
  const int read = verticalScrollBar()->value();
  QMetaObject::invokeMethod(
      this, [this, read] { Fit(read); }, Qt::QueuedConnection);
}

void WorkingView::Fit(int read) {
  if (!widget())
    return;
  // Column widths must be settled before rows can be measured against them; the second activation
  // then passes the new table heights on to the page.
  widget()->layout()->activate();
  for (QTableWidget* table : widget()->findChildren<QTableWidget*>()) table->resizeRowsToContents();
  widget()->layout()->activate();
  verticalScrollBar()->setValue(read);
}

// Follows the layout's order, which is the reading order. The closing stretch has no widget, so
// both casts give null and it adds nothing.
QString WorkingView::PlainText() const {
  QString text;
  if (!widget())
    return text;
  const QLayout& layout = *widget()->layout();
  for (int i = 0; i < layout.count(); ++i) {
    QWidget* part = layout.itemAt(i)->widget();
    if (const auto* label = qobject_cast<const QLabel*>(part)) {
      text += label->text() + u'\n';
    } else if (const auto* table = qobject_cast<const QTableWidget*>(part)) {
      QStringList cells;
      for (int column = 0; column < table->columnCount(); ++column)
        cells << table->horizontalHeaderItem(column)->text();
      text += cells.join(u'\t') + u'\n';
      for (int row = 0; row < table->rowCount(); ++row) {
        // Line breaks within a body cell become spaces to keep a row on one line: "a\nb" and "c"
        // give "a b", a tab, "c".
        cells.clear();
        for (int column = 0; column < table->columnCount(); ++column)
          cells << table->item(row, column)->text().replace(u'\n', u' ');
        text += cells.join(u'\t') + u'\n';
      }
    }
  }
  return text;
}

}  // namespace poteri::app
