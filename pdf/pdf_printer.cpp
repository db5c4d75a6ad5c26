// SPDX-License-Identifier: GPL-3.0-or-later
#include "pdf/pdf_printer.h"

#include <QBuffer>
#include <QDateTime>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <cstdio>

#include "pdf/page_flow.h"
#include "pdf/pdf_info.h"
#include "pdf/sheet_blocks.h"

namespace poteri::pdf {

namespace {

constexpr int kResolution = 300;
// Text sizes in points: the schedule's table across a landscape page has
// many columns, a calculation upright few.
constexpr double kSchedulePoints = 7.5;
constexpr double kCalculationPoints = 8.5;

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

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

// What the sheet is of, for its heading and the PDF's subject.
std::string Subject(const Sheet& sheet) {
  return sheet.schedule ? sheet.title + ": ведомость линий" : sheet.title;
}

// The PDF's title: the object and the line where given, the calculation
// otherwise.
QString DocumentTitle(const Sheet& sheet) {
  const TitleBlock& block = sheet.titleBlock;
  std::string title = "Расчёт потерь напряжения";
  if (!block.object.empty())
    title += " — " + block.object;
  if (!block.line.empty())
    title += (block.object.empty() ? " — " : ", ") + block.line;
  return Q(title);
}

QByteArray Escaped(const QString& text) {
  return text.toHtmlEscaped().toUtf8();
}

// The document's metadata as PDF readers and archives look it up: title,
// author and subject, the program that made it and when.
QByteArray Metadata(const Sheet& sheet, const QDateTime& created) {
  const QByteArray creator = Escaped(QStringLiteral("Poteri ") + Q(ProgramVersion()));
  return QByteArray(
             "<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>"
             "<x:xmpmeta xmlns:x='adobe:ns:meta/'>"
             "<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>"
             "<rdf:Description rdf:about='' xmlns:dc='http://purl.org/dc/elements/1.1/' "
             "xmlns:pdf='http://ns.adobe.com/pdf/1.3/' xmlns:xmp='http://ns.adobe.com/xap/1.0/'>"
             "<dc:title><rdf:Alt><rdf:li xml:lang='x-default'>") +
         Escaped(DocumentTitle(sheet)) +
         "</rdf:li></rdf:Alt></dc:title><dc:creator><rdf:Seq><rdf:li>" +
         Escaped(Q(sheet.titleBlock.author)) +
         "</rdf:li></rdf:Seq></dc:creator><dc:description><rdf:Alt>"
         "<rdf:li xml:lang='x-default'>" +
         Escaped(Q(Subject(sheet))) +
         "</rdf:li></rdf:Alt></dc:description>"
         "<pdf:Producer>" +
         creator + "</pdf:Producer><xmp:CreatorTool>" + creator +
         "</xmp:CreatorTool><xmp:CreateDate>" + created.toString(Qt::ISODate).toLatin1() +
         "</xmp:CreateDate></rdf:Description></rdf:RDF></x:xmpmeta>"
         "<?xpacket end='w'?>";
}

// The sheet's pages, run by run, into the flow.
void Flow(const Sheet& sheet, PageFlow& flow) {
  Definitions definitions;
  const std::string heading = "Расчёт потерь напряжения: " + Subject(sheet);
  if (sheet.schedule) {
    flow.Start(QPageLayout::Landscape, kSchedulePoints);
    flow.Add(TitleBlocks(sheet, heading));
    flow.Add(ScheduleBlocks(*sheet.schedule));
  }
  for (const CalculationSheet& calculation : sheet.calculations) {
    flow.Start(QPageLayout::Portrait, kCalculationPoints);
    flow.Add(TitleBlocks(sheet, heading));
    flow.Add(CalculationBlocks(calculation, definitions));
  }
  for (std::size_t i = 0; i < sheet.circuits; ++i) {
    if (i == 0)
      flow.Start(QPageLayout::Portrait, kCalculationPoints);
    flow.Add(CalculationBlocks(sheet.circuit(i), definitions));
  }
}

// Where the sheet's font cannot be had, a sheet would be drawn in boxes.
std::string MissingFont() {
  if (QFontDatabase::families().contains(QStringLiteral("DejaVu Sans")))
    return {};
  return "the font DejaVu Sans is not installed (Debian package fonts-dejavu-core); "
         "the sheet needs it";
}

// Draws every page of the sheet into the device; returns why it could not,
// a write that failed included. The pages are laid out and counted first,
// for the footers' "из N", then drawn.
std::string Draw(const Sheet& sheet, QIODevice& device) {
  if (std::string missing = MissingFont(); !missing.empty())
    return missing;
  const QDateTime created = QDateTime::currentDateTime();
  InfoAppender appender(device);
  QPdfWriter writer(&appender);
  writer.setResolution(kResolution);
  writer.setTitle(DocumentTitle(sheet));
  writer.setCreator(QStringLiteral("Poteri ") + Q(ProgramVersion()));
  writer.setDocumentXmpMetadata(Metadata(sheet, created));
  writer.setPageLayout(
      PageFlow::Layout(sheet.schedule ? QPageLayout::Landscape : QPageLayout::Portrait));

  PageFlow pages(writer);
  Flow(sheet, pages);
  const int count = pages.Pages();
  QString left = Q(sheet.title);
  if (!sheet.titleBlock.object.empty())
    left = Q(sheet.titleBlock.object) + QStringLiteral(" · ") + left;
  const auto footer = [&](int page) {
    return std::pair(left, QStringLiteral("Страница %1 из %2").arg(page).arg(count));
  };
  QPainter painter;
  if (!painter.begin(&writer))
    return "the PDF could not be started";
  const bool drawn = pages.Draw(painter, footer);
  const bool ended = painter.end();
  const DocumentInfo info{DocumentTitle(sheet), Q(sheet.titleBlock.author), Q(Subject(sheet)),
                          QStringLiteral("Poteri ") + Q(ProgramVersion()), created};
  const bool appended = ended && appender.Append(info);
  if (appender.Failed()) {
    const QString reason = appender.Reason();
    return (reason.isEmpty() ? device.errorString() : reason).toStdString();
  }
  if (!drawn)
    return pages.Failure().toStdString();
  if (!ended)
    return "the PDF could not be finished";
  if (!appended)
    return "the PDF's information could not be written";
  return {};
}

}  // namespace

std::string PdfPrinter::Print(const Sheet& sheet, const std::string& path) {
  StartApplication();
  QSaveFile file(QString::fromStdString(path));
  // Unbuffered, every write's failure is seen as it happens: a buffer of
  // the file's own would fail only as it is flushed at the commit, which
  // then replaces the old sheet with a short one all the same.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
    return file.errorString().toStdString();
  std::string failure = Draw(sheet, file);
  if (failure.empty() && file.error() != QFileDevice::NoError)
    failure = file.errorString().toStdString();
  if (!failure.empty()) {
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
