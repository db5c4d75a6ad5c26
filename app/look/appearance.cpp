// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/look/appearance.h"

#include <QApplication>
#include <QFontDatabase>
#include <QIconEngine>
#include <QPainter>
#include <QPalette>
#include <QStyle>
#include <string>

#include "app/look/slate_style.h"
#include "app/qt_text.h"

namespace poteri::app {

namespace {

// Where Debian's fonts-wine puts Tahoma.
constexpr const char* kFontFiles[] = {
    "/usr/share/wine/fonts/tahoma.ttf",
    "/usr/share/wine/fonts/tahomabd.ttf",
};

// Edges in pixels of the icon images the program carries.
constexpr int kIconSizes[] = {16, 32, 48, 64, 128, 256};

// A style built into the program: the name it is looked up by, the style that
// draws it and its colours.
struct BuiltInStyle {
  std::string_view name;
  QStyle* (*create)();
  QPalette (*palette)();
};

// Light slate faces with an aqua accent for focus and selection.
QPalette LightSlatePalette() {
  const QColor face(0xe3, 0xe8, 0xee);
  const QColor text(0x1f, 0x29, 0x33);
  const QColor muted(0x86, 0x92, 0x9f);
  QPalette palette(face);
  palette.setColor(QPalette::Window, face);
  palette.setColor(QPalette::WindowText, text);
  palette.setColor(QPalette::Base, Qt::white);
  palette.setColor(QPalette::AlternateBase, QColor(0xee, 0xf2, 0xf6));
  palette.setColor(QPalette::Button, QColor(0xdb, 0xe2, 0xea));
  palette.setColor(QPalette::ButtonText, text);
  palette.setColor(QPalette::Text, text);
  palette.setColor(QPalette::Highlight, QColor(0x4f, 0x86, 0xb8));
  palette.setColor(QPalette::HighlightedText, Qt::white);
  palette.setColor(QPalette::ToolTipBase, QColor(0xf7, 0xf9, 0xfb));
  palette.setColor(QPalette::ToolTipText, text);
  palette.setColor(QPalette::Link, QColor(0x2f, 0x6a, 0x9e));
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    palette.setColor(QPalette::Disabled, role, muted);
  }
  palette.setColor(QPalette::Disabled, QPalette::Base, QColor(0xee, 0xf1, 0xf4));
  return palette;
}

QStyle* CreateSlateStyle() {
  return new SlateStyle;
}

const BuiltInStyle kStyles[] = {
    {kStyleName, &CreateSlateStyle, &LightSlatePalette},
};

const BuiltInStyle* FindStyle(std::string_view name) {
  const QString wanted = ToQString(name);
  for (const BuiltInStyle& style : kStyles) {
    const QString known = ToQString(style.name);
    if (known.compare(wanted, Qt::CaseInsensitive) == 0)
      return &style;
  }
  return nullptr;
}

bool Apply(QApplication& app, const BuiltInStyle& style) {
  QStyle* drawing = style.create();
  if (!drawing)
    return false;
  app.setStyle(drawing);
  app.setPalette(style.palette());
  return true;
}

// One family each: with a second one Qt asks fontconfig for the whole fallback
// list whenever it loads a face, with one only when a character is missing
// (the φ of "cosφ"), and fontconfig puts DejaVu Sans first on that list.
QFont Tahoma(int pixels, bool bold) {
  QFont font;
  font.setFamily(QStringLiteral("Tahoma"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

// The program icon, whose images are read only when something first draws the
// icon or asks for its sizes: where the desktop shows no window icon (the
// offscreen platform, a screenshot run) none is ever decoded.
class ProgramIconEngine : public QIconEngine {
 public:
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Icon().pixmap(size, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Icon().actualSize(size, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return Icon().availableSizes(mode, state);
  }
  QIconEngine* clone() const override { return new ProgramIconEngine; }
  QString key() const override { return QStringLiteral("poteri"); }

 private:
  const QIcon& Icon() {
    if (icon_.isNull()) {
      for (int size : kIconSizes)
        icon_.addFile(QStringLiteral(":/poteri/icons/poteri-%1.png").arg(size), QSize(size, size));
    }
    return icon_;
  }

  QIcon icon_;
};

}  // namespace

QIcon ProgramIcon() {
  return QIcon(new ProgramIconEngine);
}

void LoadFonts() {
  for (const char* file : kFontFiles) {
    // A missing file leaves the sans fallback of the window fonts in charge.
    QFontDatabase::addApplicationFont(QString::fromLatin1(file));
  }
}

QFont WindowFont() {
  return Tahoma(12, false);
}

QFont BoldWindowFont() {
  return Tahoma(12, true);
}

// Tahoma's characters take 14 of the 17 pixels of its cell.
QFont HeadingFont() {
  return Tahoma(14, true);
}

// Where Times New Roman is missing, fontconfig gives its metric twin
// Liberation Serif.
QFont CreditFont() {
  QFont font;
  font.setFamily(QStringLiteral("Times New Roman"));
  font.setStyleHint(QFont::Serif);
  font.setPixelSize(15);
  font.setBold(true);
  return font;
}

bool TrySetStyle(QApplication& app, std::string_view name, Platform& platform) {
  const BuiltInStyle* style = FindStyle(name);
  if (style && Apply(app, *style))
    return true;
  platform.ShowError(ErrorBoxText("Style '" + std::string(name) + "' not found"));
  return false;
}

}  // namespace poteri::app
