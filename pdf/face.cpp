// SPDX-License-Identifier: GPL-3.0-or-later
#include "pdf/face.h"

#include <QGlyphRun>
#include <QPaintDevice>
#include <QPainter>

namespace poteri::pdf {

// Measures and draws text from a cache of glyphs that Find fills as characters are met. Advance
// and Glyphs both read it, so the width summed is the one drawn; a single character without a
// glyph sends the whole text to Qt in both. The metrics and the raw font are built from font_,
// which must stay declared before them.
Face::Face(const QFont& font, QPaintDevice& device)
    : font_(font, &device),
      metrics_(font_, &device),
      raw_(QRawFont::fromFont(font_)),
      lineSpacing_(metrics_.lineSpacing()),
      ascent_(metrics_.ascent()),
      descent_(metrics_.descent()) {}

const Face::Glyph& Face::Find(QChar letter) {
  // A character without a glyph keeps its entry too, with found false, so it is looked up only
  // once.
  const auto [at, added] = glyphs_.try_emplace(letter.unicode());
  Glyph& glyph = at->second;
  if (added && raw_.isValid() && !letter.isSurrogate() && raw_.supportsCharacter(letter)) {
    const QList<quint32> index = raw_.glyphIndexesForString(QString(letter));
    // Glyph 0 is the font's missing-character glyph.
    if (index.size() == 1 && index.front() != 0) {
      glyph.index = index.front();
      glyph.advance = raw_.advancesForGlyphIndexes(index).front().x();
      glyph.found = true;
    }
  }
  return glyph;
}

double Face::Advance(QStringView text) {
  double width = 0;
  for (const QChar letter : text) {
    const Glyph& glyph = Find(letter);
    if (!glyph.found)
      return metrics_.horizontalAdvance(text.toString());
    width += glyph.advance;
  }
  return width;
}

bool Face::Glyphs(QStringView text) {
  indexes_.clear();
  positions_.clear();
  double x = 0;
  for (const QChar letter : text) {
    const Glyph& glyph = Find(letter);
    if (!glyph.found)
      return false;
    indexes_.push_back(glyph.index);
    // Advances of 5 and 7 put two glyphs at 0 and 5.
    positions_.push_back(QPointF(x, 0));
    x += glyph.advance;
  }
  return true;
}

void Face::Draw(QPainter& painter, const QPointF& origin, const QString& text) {
  if (!Glyphs(text)) {
    painter.setFont(font_);
    painter.drawText(origin, text);
    return;
  }
  QGlyphRun run;
  run.setRawFont(raw_);
  run.setGlyphIndexes(indexes_);
  run.setPositions(positions_);
  painter.drawGlyphRun(origin, run);
}

}  // namespace poteri::pdf
