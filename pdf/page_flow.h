// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QBuffer>
#include <QDataStream>
#include <QFile>
#include <QFont>
#include <QPageLayout>
#include <QString>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <utility>

#include "pdf/face.h"
#include "pdf/sheet_blocks.h"

class QPainter;
class QPdfWriter;

namespace poteri::pdf {

// Lays blocks out on pages as they come, once, and keeps what each page
// draws, packed (about 14 KB a page of text): in memory for a sheet of up to
// a hundred pages or so, in a temporary file past that, so that memory does
// not grow with the pages; once every page is laid out, and so counted for
// the footers' "из N", Draw draws them one after the other. Every mark stays inside the page's
// content area: the text above the footer band and the footer in it. A table row is never split:
// one that does not fit starts the next page under the table's head row again, and a caption keeps
// with what follows it.
class PageFlow {
 public:
  // The footer of a page, given its number: the text at its left and at
  // its right.
  using Footer = std::function<std::pair<QString, QString>(int page)>;

  explicit PageFlow(QPdfWriter& writer);
  ~PageFlow();
  PageFlow(const PageFlow&) = delete;
  PageFlow& operator=(const PageFlow&) = delete;

  // Starts a run of pages of one orientation and text size on a new page.
  void Start(QPageLayout::Orientation orientation, double points);
  // Lays out the blocks after what is already on the page.
  void Add(const Blocks& blocks);
  // The pages begun so far.
  int Pages() const { return pages_; }

  // Draws every page laid out, each with its footer, the first on the
  // writer's page as it stands; false, with nothing drawn, when the pages
  // laid out could not be kept, Failure() saying why.
  bool Draw(QPainter& painter, const Footer& footer);
  QString Failure() const;

  // The page layout of a sheet, margins included.
  static QPageLayout Layout(QPageLayout::Orientation orientation);

 private:
  struct Line;
  struct Laid;
  struct Style {
    double points;
    bool bold;
  };
  // One thing a page draws, in the order it is drawn.
  enum class Mark : quint8 { Page, Pen, Fill, Frame, Text };

  void NewPage();
  Laid LayOut(const Cell& cell, Style style, double width) const;
  double UnbrokenWidth(const Cell& cell, Face& face) const;
  std::vector<double> ColumnWidths(const Block& block) const;
  Style Font(Block::Kind kind) const;
  Face& FaceOf(Style style) const;
  double SpaceBefore(Block::Kind kind) const;
  double Height(const Block& block, std::size_t upTo) const;
  double KeptHeight(const Blocks& blocks, std::size_t i) const;
  void Paragraph(const Block& block);
  void Table(const Block& block);
  std::vector<Laid> Row(const std::vector<Cell>& cells, const std::vector<double>& columns,
                        bool bold, double& height) const;
  void DrawRow(const std::vector<Laid>& cells, const std::vector<double>& columns, double height,
               bool head);
  void Draw(const Laid& laid, double x, double y);
  void DrawFooter(QPainter& painter, QPageLayout::Orientation orientation,
                  const std::pair<QString, QString>& texts);
  void SetPen(const QColor& colour, double width = 1);
  void Spill();

  QPdfWriter& writer_;
  QBuffer kept_;                  // the pages laid out, while they are few
  std::FILE* spilled_ = nullptr;  // and once they are many, gone when closed
  QFile file_;
  QString unkept_;  // why no temporary file could be made
  QDataStream marks_;
  QPageLayout::Orientation orientation_ = QPageLayout::Portrait;
  double points_ = 8.5;
  double width_ = 0;   // of the content area, in device pixels
  double bottom_ = 0;  // of the text, above the footer band
  double y_ = 0;       // where the next block goes
  int pages_ = 0;
  mutable std::map<std::pair<double, bool>, std::unique_ptr<Face>> faces_;
};

}  // namespace poteri::pdf
