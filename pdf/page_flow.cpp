// SPDX-License-Identifier: GPL-3.0-or-later
#include "pdf/page_flow.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "pdf/hyphenation.h"

namespace poteri::pdf {

namespace {

// Dots per inch the pages are laid out and drawn at.
constexpr int kResolution = 300;
constexpr double kMarginMm = 15;
// The band at the foot of the content area that holds the page's number.
constexpr double kFooterMm = 7;
constexpr double kPadding = 2.5;     // points inside a table's cell
constexpr double kAfterBlock = 4;    // points under a paragraph or a table
constexpr double kSubscript = 0.72;  // a subscript's size against its text's
constexpr double kBorder = 0.6;      // points, a table's rules
// What the pages laid out may take in memory before they go to a file.
constexpr qint64 kKeptInMemory = qint64{2} << 20;

double Pixels(double points) {
  return points * kResolution / 72.0;
}

QFont SheetFont(double points, bool bold) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPointSizeF(points);
  font.setBold(bold);
  // Unshaped, so that no "fl" becomes one glyph, text copied from the sheet
  // is the program's, and a line's width is the sum of its words'.
  font.setStyleStrategy(QFont::PreferNoShaping);
  return font;
}

}  // namespace

// A run of text on a line, at its offset from the line's start.
struct Piece {
  QString text;
  bool subscript = false;
  double x = 0;
};

struct PageFlow::Line {
  std::vector<Piece> pieces;
};

// A text broken into lines at a width, in its font.
struct PageFlow::Laid {
  std::vector<Line> lines;
  Face* face = nullptr;
  Face* small = nullptr;  // its subscripts'
  Style style{};          // the face's
  Style smallStyle{};     // the subscripts' face's
  double lineHeight = 0;
  double Height() const { return lines.size() * lineHeight; }
};

PageFlow::PageFlow(QPdfWriter& writer) : writer_(writer) {
  kept_.open(QIODevice::ReadWrite);
  marks_.setDevice(&kept_);
}

PageFlow::~PageFlow() {
  file_.close();
  if (spilled_)
    std::fclose(spilled_);
}

// The pages laid out so far go to a file of their own, unnamed, which no
// run leaves behind, and the next ones after them.
void PageFlow::Spill() {
  spilled_ = std::tmpfile();
  if (!spilled_) {
    unkept_ = QString::fromLocal8Bit(std::strerror(errno));
    marks_.setStatus(QDataStream::WriteFailed);
    return;
  }
  if (!file_.open(spilled_, QIODevice::ReadWrite) || file_.write(kept_.data()) != kept_.size()) {
    marks_.setStatus(QDataStream::WriteFailed);
    return;
  }
  marks_.setDevice(&file_);
  kept_.close();
  kept_.setData(QByteArray());
}

QString PageFlow::Failure() const {
  return QStringLiteral("the pages laid out could not be kept in a temporary file: ") +
         (unkept_.isEmpty() ? file_.errorString() : unkept_);
}

QPageLayout PageFlow::Layout(QPageLayout::Orientation orientation) {
  return QPageLayout(QPageSize(QPageSize::A4), orientation,
                     QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                     QPageLayout::Millimeter);
}

void PageFlow::Start(QPageLayout::Orientation orientation, double points) {
  orientation_ = orientation;
  points_ = points;
  NewPage();
}

void PageFlow::NewPage() {
  ++pages_;
  const QRectF area = Layout(orientation_).paintRectPixels(kResolution);
  width_ = area.width();
  bottom_ = area.height() - kFooterMm / 25.4 * kResolution;
  y_ = 0;
  if (!spilled_ && kept_.size() > kKeptInMemory)
    Spill();
  marks_ << Mark::Page << static_cast<quint8>(orientation_);
}

void PageFlow::SetPen(const QColor& colour, double width) {
  marks_ << Mark::Pen << colour.rgb() << width;
}

bool PageFlow::Draw(QPainter& painter, const Footer& footer) {
  if (marks_.status() != QDataStream::Ok || !marks_.device()->seek(0))
    return false;
  int page = 0;
  while (!marks_.atEnd()) {
    Mark mark{};
    marks_ >> mark;
    switch (mark) {
      case Mark::Page: {
        quint8 orientation = 0;
        marks_ >> orientation;
        if (page++ > 0) {
          writer_.setPageLayout(Layout(static_cast<QPageLayout::Orientation>(orientation)));
          writer_.newPage();
        }
        DrawFooter(painter, static_cast<QPageLayout::Orientation>(orientation), footer(page));
        break;
      }
      case Mark::Pen: {
        QRgb colour = 0;
        double width = 0;
        marks_ >> colour >> width;
        painter.setPen(QPen(QColor::fromRgb(colour), width));
        break;
      }
      case Mark::Fill: {
        QRectF box;
        QRgb colour = 0;
        marks_ >> box >> colour;
        painter.fillRect(box, QColor::fromRgb(colour));
        break;
      }
      case Mark::Frame: {
        QRectF box;
        marks_ >> box;
        painter.drawRect(box);
        break;
      }
      case Mark::Text: {
        Style style{};
        QPointF origin;
        QString text;
        marks_ >> style.points >> style.bold >> origin >> text;
        FaceOf(style).Draw(painter, origin, text);
        break;
      }
    }
  }
  return true;
}

void PageFlow::DrawFooter(QPainter& painter, QPageLayout::Orientation orientation,
                          const std::pair<QString, QString>& texts) {
  const auto& [left, right] = texts;
  const QFont font = SheetFont(7, false);
  const QFontMetricsF metrics(font, &writer_);
  const QRectF area = Layout(orientation).paintRectPixels(kResolution);
  const double baseline = area.height() - metrics.descent();
  const double rightWidth = metrics.horizontalAdvance(right);
  painter.setFont(font);
  painter.setPen(Qt::black);
  painter.drawText(QPointF(area.width() - rightWidth, baseline), right);
  const double room = area.width() - rightWidth - Pixels(12);
  painter.drawText(QPointF(0, baseline), metrics.elidedText(left, Qt::ElideRight, room));
}

PageFlow::Style PageFlow::Font(Block::Kind kind) const {
  switch (kind) {
    case Block::Kind::Title:
      return {13, true};
    case Block::Kind::Heading:
      return {11, true};
    case Block::Kind::Subheading:
      return {points_ + 1, true};
    case Block::Kind::Alert:
      return {points_, true};
    case Block::Kind::Text:
    case Block::Kind::Table:
      break;
  }
  return {points_, false};
}

Face& PageFlow::FaceOf(Style style) const {
  std::unique_ptr<Face>& face = faces_[{style.points, style.bold}];
  if (!face)
    face = std::make_unique<Face>(SheetFont(style.points, style.bold), writer_);
  return *face;
}

double PageFlow::SpaceBefore(Block::Kind kind) const {
  switch (kind) {
    case Block::Kind::Heading:
      return Pixels(10);
    case Block::Kind::Subheading:
      return Pixels(6);
    default:
      return 0;
  }
}

// Words are broken at spaces; a word wider than the line is hyphenated by
// the rules of Russian, and only one that has no such place narrow enough is
// cut where it must, with a hyphen between letters. A line break in the text
// starts a new line.
PageFlow::Laid PageFlow::LayOut(const Cell& cell, Style base, double width) const {
  const bool bold = base.bold || cell.bold;
  Laid laid;
  laid.style = {base.points, bold};
  laid.smallStyle = {base.points * kSubscript, bold};
  laid.face = &FaceOf(laid.style);
  laid.small = &FaceOf(laid.smallStyle);
  Face& normal = *laid.face;
  Face& reduced = *laid.small;
  laid.lineHeight = normal.LineSpacing();
  const double space = normal.Advance(u" ");
  laid.lines.emplace_back();
  double x = 0;

  // Adds a run of letters without a space at the end of the line.
  const auto put = [&](const QString& text, bool subscript, bool afterSpace) {
    Face& metrics = subscript ? reduced : normal;
    std::vector<Piece>& pieces = laid.lines.back().pieces;
    if (!pieces.empty() && pieces.back().subscript == subscript) {
      pieces.back().text += (afterSpace ? QStringLiteral(" ") : QString()) + text;
    } else {
      pieces.push_back({text, subscript, x + (afterSpace ? space : 0)});
    }
    x += (afterSpace ? space : 0) + metrics.Advance(text);
  };
  const auto newLine = [&] {
    laid.lines.emplace_back();
    x = 0;
  };

  // The words of the cell, each a list of runs; a null word is a line break.
  struct Run {
    QString text;
    bool subscript;
  };
  std::vector<std::vector<Run>> words(1);
  std::vector<bool> breaks(1, false);
  for (const Span& span : cell.spans) {
    const QString text = QString::fromStdString(span.text);
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
      if (i < text.size() && text[i] != u' ' && text[i] != u'\n')
        continue;
      if (i > start)
        words.back().push_back({text.mid(start, i - start), span.subscript});
      if (i < text.size()) {
        words.emplace_back();
        breaks.push_back(text[i] == u'\n');
      }
      start = i + 1;
    }
  }

  // A word's letters from..to, whichever of its runs they are in: their
  // width, and putting them on the line.
  std::vector<Run>* word = nullptr;
  const auto forEachPart = [&](qsizetype from, qsizetype to, auto&& part) {
    qsizetype at = 0;
    for (const Run& run : *word) {
      const qsizetype first = std::max(from, at) - at;
      const qsizetype last = std::min(to, at + run.text.size()) - at;
      if (first < last)
        part(run, first, last);
      at += run.text.size();
    }
  };
  const auto widthOf = [&](qsizetype from, qsizetype to) {
    double sum = 0;
    forEachPart(from, to, [&](const Run& run, qsizetype first, qsizetype last) {
      sum += (run.subscript ? reduced : normal)
                 .Advance(QStringView(run.text).mid(first, last - first));
    });
    return sum;
  };
  const auto putPart = [&](qsizetype from, qsizetype to, bool afterSpace) {
    forEachPart(from, to, [&](const Run& run, qsizetype first, qsizetype last) {
      put(run.text.mid(first, last - first), run.subscript, afterSpace);
      afterSpace = false;
    });
  };

  for (std::size_t w = 0; w < words.size(); ++w) {
    if (breaks[w])
      newLine();
    if (words[w].empty())
      continue;
    word = &words[w];
    QString letters;
    for (const Run& run : *word) letters += run.text;
    const qsizetype size = letters.size();
    if (x > 0 && x + space + widthOf(0, size) > width)
      newLine();
    if (x + (x > 0 ? space : 0) + widthOf(0, size) <= width) {
      putPart(0, size, x > 0);
      continue;
    }
    // Wider than a line of its own: each line ends at the last place of the
    // rules that leaves room for the hyphen.
    const std::vector<qsizetype> points = Hyphenation::Russian().Points(letters);
    const double hyphen = normal.Advance(u"-");
    qsizetype start = 0;
    // The rest of the word goes on one line once it fits, or is one
    // character that fits nowhere.
    while (x + widthOf(start, size) > width && start + 1 < size) {
      qsizetype cut = -1;
      for (const qsizetype point : points) {
        if (point > start && point < size && x + widthOf(start, point) + hyphen <= width)
          cut = point;
      }
      if (cut < 0) {
        // As many characters as fit, at least one; a hyphen only where
        // letters meet.
        cut = start + 1;
        while (cut + 1 < size && x + widthOf(start, cut + 1) + hyphen <= width) ++cut;
        // A last letter alone on the next line is carried with the one before.
        if (cut == size - 1 && cut - 1 > start)
          --cut;
      }
      putPart(start, cut, false);
      if (letters[cut - 1].isLetter() && letters[cut].isLetter())
        put(QStringLiteral("-"), false, false);
      newLine();
      start = cut;
    }
    putPart(start, size, false);
  }
  return laid;
}

// The widest piece of a heading that must stand on one line: a word, or a
// piece of one between the places the rules hyphenate it, with its hyphen.
double PageFlow::UnbrokenWidth(const Cell& cell, Face& face) const {
  QString text;
  for (const Span& span : cell.spans) text += QString::fromStdString(span.text);
  const std::vector<qsizetype> points = Hyphenation::Russian().Points(text);
  const double hyphen = face.Advance(u"-");
  double widest = 0;
  qsizetype start = 0;
  for (qsizetype i = 0; i <= text.size(); ++i) {
    const bool end = i == text.size() || text[i] == u' ' || text[i] == u'\n';
    const bool point = std::find(points.begin(), points.end(), i) != points.end();
    if (!end && !point)
      continue;
    widest = std::max(widest,
                      face.Advance(QStringView(text).mid(start, i - start)) + (point ? hyphen : 0));
    start = end ? i + 1 : i;
  }
  return widest;
}

// Each column's width: its share of the line, widened where its heading
// would have to be cut where the rules do not hyphenate it, or its longest
// figure broken, at the cost of the columns with room to spare; by the
// shares alone where the line has no room for that.
std::vector<double> PageFlow::ColumnWidths(const Block& block) const {
  std::vector<double> columns;
  for (double share : block.widths) columns.push_back(share * width_);
  const double padding = 2 * Pixels(kPadding);
  const double digit = FaceOf({points_, false}).Advance(u"0");
  std::vector<double> least(columns.size(), 0);
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (i < block.head.size())
      least[i] = UnbrokenWidth(block.head[i], FaceOf({points_, true}));
    if (i < block.figures.size())
      least[i] = std::max(least[i], block.figures[i] * digit);
    least[i] += padding;
  }
  double needed = 0, spare = 0;
  for (std::size_t i = 0; i < columns.size(); ++i)
    (columns[i] < least[i] ? needed : spare) += std::abs(columns[i] - least[i]);
  if (needed == 0 || needed > spare)
    return columns;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    columns[i] =
        columns[i] < least[i] ? least[i] : columns[i] - (columns[i] - least[i]) * needed / spare;
  }
  return columns;
}

// The height a block needs at the top of what it brings: a paragraph's
// first lines up to upTo, a table's head with its first row.
double PageFlow::Height(const Block& block, std::size_t upTo) const {
  if (block.kind != Block::Kind::Table) {
    const Laid laid = LayOut(block.text, Font(block.kind), width_);
    return SpaceBefore(block.kind) +
           laid.lineHeight * std::min<std::size_t>(laid.lines.size(), upTo);
  }
  if (block.rows == 0)
    return 0;
  const std::vector<double> columns = ColumnWidths(block);
  double head = 0, first = 0;
  if (!block.head.empty())
    Row(block.head, columns, true, head);
  Row(block.row(0), columns, false, first);
  return head + first;
}

// A chain of captions and the first line or row of what they head.
double PageFlow::KeptHeight(const Blocks& blocks, std::size_t i) const {
  double height = 0;
  for (; i < blocks.size() && blocks[i].keepWithNext; ++i)
    height += Height(blocks[i], SIZE_MAX) + Pixels(kAfterBlock);
  if (i < blocks.size())
    height += Height(blocks[i], 1);
  return height;
}

void PageFlow::Add(const Blocks& blocks) {
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    const Block& block = blocks[i];
    // A caption that would be left at the foot of a page goes with what it
    // heads; one at the top of a page stays, whatever follows.
    if (block.keepWithNext && y_ > 0 && y_ + KeptHeight(blocks, i) > bottom_)
      NewPage();
    if (block.kind == Block::Kind::Table)
      Table(block);
    else
      Paragraph(block);
  }
}

void PageFlow::Paragraph(const Block& block) {
  if (y_ > 0)
    y_ += SpaceBefore(block.kind);
  const Laid laid = LayOut(block.text, Font(block.kind), width_);
  for (const Line& line : laid.lines) {
    if (y_ + laid.lineHeight > bottom_)
      NewPage();
    Laid one{{line}, laid.face, laid.small, laid.style, laid.smallStyle, laid.lineHeight};
    SetPen(block.kind == Block::Kind::Alert ? QColor(0x80, 0, 0) : QColor(Qt::black));
    Draw(one, 0, y_);
    y_ += laid.lineHeight;
  }
  y_ += Pixels(kAfterBlock);
}

// The cells of a row laid out in their columns, and the row's height. A
// cell taller than a page keeps the lines that fit and ends with "…".
std::vector<PageFlow::Laid> PageFlow::Row(const std::vector<Cell>& cells,
                                          const std::vector<double>& columns, bool bold,
                                          double& height) const {
  const double padding = Pixels(kPadding);
  const double most = bottom_ / 2 - 2 * padding;
  std::vector<Laid> laid;
  height = 0;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const Cell cell = i < cells.size() ? cells[i] : Cell{};
    laid.push_back(LayOut(cell, {points_, bold}, columns[i] - 2 * padding));
    Laid& text = laid.back();
    const auto fit = static_cast<std::size_t>(std::max(1.0, std::floor(most / text.lineHeight)));
    if (text.lines.size() > fit) {
      text.lines.resize(fit);
      text.lines.back().pieces.push_back(
          {QStringLiteral("…"), false, columns[i] - 2 * padding - Pixels(points_)});
    }
    height = std::max(height, text.Height());
  }
  height += 2 * padding;
  return laid;
}

void PageFlow::Table(const Block& block) {
  if (block.rows == 0)
    return;
  const std::vector<double> columns = ColumnWidths(block);
  double headHeight = 0;
  std::vector<Laid> head;
  if (!block.head.empty())
    head = Row(block.head, columns, true, headHeight);
  bool headed = false;
  for (std::size_t i = 0; i < block.rows; ++i) {
    double height = 0;
    const std::vector<Laid> row = Row(block.row(i), columns, false, height);
    if (y_ + height + (headed ? 0 : headHeight) > bottom_ && y_ > 0) {
      NewPage();
      headed = false;
    }
    if (!headed && !head.empty()) {
      DrawRow(head, columns, headHeight, true);
      y_ += headHeight;
    }
    headed = true;
    DrawRow(row, columns, height, false);
    y_ += height;
  }
  y_ += Pixels(kAfterBlock);
}

// The row's rules first and then its texts, each under its own pen: every
// change of pen is written into the page.
void PageFlow::DrawRow(const std::vector<Laid>& cells, const std::vector<double>& columns,
                       double height, bool head) {
  SetPen(QColor(0x8a, 0x96, 0xa3), Pixels(kBorder));
  double x = 0;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const QRectF box(x, y_, columns[i], height);
    if (head)
      marks_ << Mark::Fill << box << QColor(0xe8, 0xec, 0xf0).rgb();
    marks_ << Mark::Frame << box;
    x += columns[i];
  }
  SetPen(Qt::black);
  const double padding = Pixels(kPadding);
  x = 0;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    Draw(cells[i], x + padding, y_ + padding);
    x += columns[i];
  }
}

void PageFlow::Draw(const Laid& laid, double x, double y) {
  const double ascent = laid.face->Ascent();
  for (const Line& line : laid.lines) {
    const double baseline = y + ascent;
    for (const Piece& piece : line.pieces) {
      const double lower = piece.subscript ? ascent * 0.22 : 0;
      const Style style = piece.subscript ? laid.smallStyle : laid.style;
      marks_ << Mark::Text << style.points << style.bold << QPointF(x + piece.x, baseline + lower)
             << piece.text;
    }
    y += laid.lineHeight;
  }
}

}  // namespace poteri::pdf
