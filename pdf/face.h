// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QRawFont>
#include <QString>
#include <QStringView>
#include <unordered_map>
#include <vector>

class QPaintDevice;
class QPainter;
class QPointF;

namespace poteri::pdf {

// A font of the sheet at its device's resolution, keeping the glyph and
// advance of every character it has met. The sheet's text is unshaped, so
// a text's width is the sum of its characters' and it can be drawn as the
// glyphs it was measured by; shaping each text anew, to measure it and again
// to draw it, was most of a long sheet's time. A character the font lacks
// leaves its text to Qt, which measures and draws it in a fallback font.
class Face {
 public:
  Face(const QFont& font, QPaintDevice& device);
  Face(const Face&) = delete;
  Face& operator=(const Face&) = delete;

  double Advance(QStringView text);
  double LineSpacing() const { return lineSpacing_; }
  double Ascent() const { return ascent_; }
  double Descent() const { return descent_; }
  // Draws text with its baseline starting at origin.
  void Draw(QPainter& painter, const QPointF& origin, const QString& text);

 private:
  struct Glyph {
    quint32 index = 0;
    double advance = 0;
    bool found = false;
  };
  const Glyph& Find(QChar letter);
  // The glyphs of text and their offsets from its start; false where the
  // font lacks one of its characters.
  bool Glyphs(QStringView text);

  QFont font_;
  QFontMetricsF metrics_;
  QRawFont raw_;
  double lineSpacing_;
  double ascent_;
  double descent_;
  std::unordered_map<char16_t, Glyph> glyphs_;
  QList<quint32> indexes_;
  QList<QPointF> positions_;
};

}  // namespace poteri::pdf
