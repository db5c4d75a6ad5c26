// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the program icon, a lightning bolt over a cable on a slate tile, at
// each size the desktop asks for, into the folder given as the one argument:
//   QT_QPA_PLATFORM=offscreen poteri-icons app/resources/icons
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>

namespace {

// Icon edges in pixels.
constexpr int kSizes[] = {16, 32, 48, 64, 128, 256};

// Draws in a unit square, which DrawIcon scales to the pixels. ObjectMode measures the gradient
// against the shape's own box, so it runs from the tile's top to its bottom.
void DrawTile(QPainter& p) {
  QLinearGradient slate(0, 0, 0, 1);
  slate.setCoordinateMode(QGradient::ObjectMode);
  slate.setColorAt(0, QColor(0x7d, 0x98, 0xb8));
  slate.setColorAt(1, QColor(0x3e, 0x56, 0x74));
  p.setPen(QPen(QColor(0x2c, 0x3e, 0x55), 0.02));
  p.setBrush(slate);
  // The edge lies at 0.03 and half the pen adds 0.01, so the outline stays inside the image.
  p.drawRoundedRect(QRectF(0.03, 0.03, 0.94, 0.94), 0.18, 0.18);
}

// Strokes one curve twice, 0.13 wide and then 0.08 on top, which leaves a dark rim of 0.025 on
// either side. Without NoBrush the tile's brush would fill the curve.
void DrawCable(QPainter& p) {
  QPainterPath cable;
  cable.moveTo(0.10, 0.78);
  cable.cubicTo(0.35, 0.58, 0.62, 0.98, 0.90, 0.72);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(0x23, 0x2f, 0x3d), 0.13, Qt::SolidLine, Qt::RoundCap));
  p.drawPath(cable);
  p.setPen(QPen(QColor(0xd9, 0x8a, 0x3d), 0.08, Qt::SolidLine, Qt::RoundCap));
  p.drawPath(cable);
}

void DrawBolt(QPainter& p) {
  const QPointF bolt[] = {{0.58, 0.10}, {0.30, 0.52}, {0.49, 0.52}, {0.40, 0.86},
                          {0.72, 0.40}, {0.53, 0.40}, {0.64, 0.10}};
  p.setPen(QPen(QColor(0x5c, 0x40, 0x00), 0.025, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(QColor(0xff, 0xd2, 0x3f));
  p.drawPolygon(bolt, std::size(bolt));
}

QImage DrawIcon(int size) {
  QImage image(size, size, QImage::Format_ARGB32);
  // A new QImage holds undefined pixels; this also leaves the corners outside the tile clear.
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // From here 0.5 means pixel 32 in an icon of 64.
  p.scale(size, size);
  DrawTile(p);
  DrawCable(p);
  DrawBolt(p);
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  // Made before the count is checked, since Qt removes the options it knows from argc and argv.
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    QTextStream(stderr) << "usage: poteri-icons FOLDER\n";
    return 2;
  }
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  for (int size : kSizes) {
    const QString file = folder.filePath(QStringLiteral("poteri-%1.png").arg(size));
    if (!DrawIcon(size).save(file)) {
      QTextStream(stderr) << "cannot write " << file << '\n';
      return 1;
    }
  }
  return 0;
}
