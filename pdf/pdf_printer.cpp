// SPDX-License-Identifier: GPL-3.0-or-later
#include "pdf/pdf_printer.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>
#include <cstdio>
#include <memory>
#include <vector>

#include "pdf/sheet_html.h"

namespace poteri::pdf {

namespace {

// Dots per inch the pages are laid out and drawn at.
constexpr int kResolution = 300;
constexpr double kMarginMm = 15;
// Room under the text for the page number, in millimetres.
constexpr double kFooterMm = 8;

constexpr const char* kStyleSheet =
    "h2 { font-size: 14pt; margin-bottom: 2pt; }"
    "h3 { font-size: 11pt; margin-top: 10pt; margin-bottom: 4pt; }"
    "h4 { font-size: 9.5pt; margin-top: 8pt; margin-bottom: 3pt; }"
    "th { background-color: #e8ecf0; font-weight: bold; text-align: left; }"
    "table { border-color: #8a96a3; }"
    "p.error { color: #800000; font-weight: bold; }"
    "p.message { color: #800000; font-weight: bold; }";

// Keeps Qt's notes about the desktop it lacks off the command line's
// standard error, which carries the calculation's errors.
void QuietMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg)
    std::fprintf(stderr, "%s\n", qPrintable(message));
}

void StartApplication() {
  if (QCoreApplication::instance())
    return;
  qInstallMessageHandler(&QuietMessages);
  // The command line draws without a display; the arguments outlive the
  // application, which lives as long as the process.
  static int argc = 3;
  static char program[] = "poteri", option[] = "-platform", platform[] = "offscreen";
  static char* argv[] = {program, option, platform, nullptr};
  static QGuiApplication application(argc, argv);
}

// A face with every letter and sign of the working. Unshaped, so that no
// "fl" becomes one glyph and text copied from the sheet is the program's.
QFont SheetFont(double points) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPointSizeF(points);
  font.setStyleStrategy(QFont::PreferNoShaping);
  return font;
}

QPageLayout Layout(QPageLayout::Orientation orientation) {
  return QPageLayout(QPageSize(QPageSize::A4), orientation,
                     QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm + kFooterMm),
                     QPageLayout::Millimeter);
}

// One run of pages: a document laid out on pages of one orientation.
struct Part {
  QPageLayout::Orientation orientation;
  std::unique_ptr<QTextDocument> document;
};

Part MakePart(const QString& html, QPageLayout::Orientation orientation, QPdfWriter& writer,
              double fontPoints) {
  auto document = std::make_unique<QTextDocument>();
  document->documentLayout()->setPaintDevice(&writer);
  document->setDefaultFont(SheetFont(fontPoints));
  document->setDefaultStyleSheet(QString::fromLatin1(kStyleSheet));
  document->setDocumentMargin(0);
  document->setHtml(html);
  document->setPageSize(Layout(orientation).paintRectPixels(kResolution).size());
  return {orientation, std::move(document)};
}

std::vector<Part> Parts(const Sheet& sheet, QPdfWriter& writer) {
  std::vector<Part> parts;
  if (sheet.schedule)
    parts.push_back(
        MakePart(ScheduleHtml(*sheet.schedule, sheet), QPageLayout::Landscape, writer, 7.5));
  for (const CalculationSheet& calculation : sheet.calculations)
    parts.push_back(
        MakePart(CalculationHtml(calculation, sheet), QPageLayout::Portrait, writer, 8.5));
  return parts;
}

void DrawPage(QPainter& painter, QTextDocument& document, int page) {
  const double height = document.pageSize().height();
  const QRectF visible(0, page * height, document.pageSize().width(), height);
  painter.save();
  painter.translate(0, -visible.top());
  painter.setClipRect(visible);
  QAbstractTextDocumentLayout::PaintContext context;
  context.clip = visible;
  document.documentLayout()->draw(&painter, context);
  painter.restore();
}

void DrawFooter(QPainter& painter, const QPageLayout& layout, int number, int count) {
  const QRectF body = layout.paintRectPixels(kResolution);
  const double footer = kFooterMm / 25.4 * kResolution;
  painter.save();
  painter.setFont(SheetFont(8));
  painter.drawText(QRectF(0, body.height(), body.width(), footer),
                   Qt::AlignHCenter | Qt::AlignBottom,
                   QStringLiteral("Страница %1 из %2").arg(number).arg(count));
  painter.restore();
}

// Draws every page of the sheet into the device; returns why it could not.
std::string Draw(const Sheet& sheet, QIODevice& device) {
  QPdfWriter writer(&device);
  writer.setResolution(kResolution);
  writer.setTitle(QString::fromStdString(sheet.title));
  writer.setCreator(QStringLiteral("Poteri ") + ProgramVersion());
  std::vector<Part> parts = Parts(sheet, writer);
  int count = 0;
  for (const Part& part : parts) count += part.document->pageCount();

  writer.setPageLayout(Layout(parts.front().orientation));
  QPainter painter;
  if (!painter.begin(&writer))
    return "the PDF could not be started";
  int number = 0;
  for (const Part& part : parts) {
    for (int page = 0; page < part.document->pageCount(); ++page) {
      if (number > 0) {
        writer.setPageLayout(Layout(part.orientation));
        writer.newPage();
      }
      DrawPage(painter, *part.document, page);
      DrawFooter(painter, Layout(part.orientation), ++number, count);
    }
  }
  painter.end();
  return {};
}

}  // namespace

std::string PdfPrinter::Print(const Sheet& sheet, const std::string& path) {
  StartApplication();
  QSaveFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::WriteOnly))
    return file.errorString().toStdString();
  if (std::string failure = Draw(sheet, file); !failure.empty()) {
    file.cancelWriting();
    return failure;
  }
  if (!file.commit())
    return file.errorString().toStdString();
  return {};
}

std::string PdfPrinter::Print(const Sheet& sheet, std::ostream& out) {
  StartApplication();
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  if (std::string failure = Draw(sheet, buffer); !failure.empty())
    return failure;
  out.write(buffer.data().constData(), buffer.data().size());
  return {};
}

}  // namespace poteri::pdf
