// SPDX-License-Identifier: GPL-3.0-or-later
#include "pdf/sheet_html.h"

#include <QStringList>

namespace poteri::pdf {

namespace {

QString Text(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toHtmlEscaped();
}

QString Cell(const QString& html, const char* tag = "td") {
  return QStringLiteral("<%1>%2</%1>").arg(QLatin1String(tag), html);
}

// A table of text cells under a head row that repeats on every page.
QString Table(const QStringList& head, const QList<QStringList>& rows) {
  QString html = QStringLiteral(
      "<table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"3\"><thead><tr>");
  for (const QString& cell : head) html += Cell(cell, "th");
  html += QStringLiteral("</tr></thead>");
  for (const QStringList& row : rows) {
    html += QStringLiteral("<tr>");
    for (const QString& cell : row) html += Cell(cell);
    html += QStringLiteral("</tr>");
  }
  return html + QStringLiteral("</table>");
}

QString LinesTable(const std::vector<SheetLine>& lines) {
  QList<QStringList> rows;
  for (const SheetLine& line : lines)
    rows.append({Text(line.caption), Text(line.value), Text(line.unit)});
  return Table({QStringLiteral("Величина"), QStringLiteral("Значение"), QStringLiteral("Ед. изм.")},
               rows);
}

QString Heading(const QString& title, const Sheet& whole) {
  return QStringLiteral("<h2>%1</h2><p>Расчёт потерь напряжения · %2 · Poteri %3</p>")
      .arg(title, Text(whole.date), ProgramVersion());
}

// How a step's value was obtained: the formula with its figures, or where it
// was read from.
QString Obtained(const WorkingStep& step) {
  if (step.formula.empty())
    return Text(step.source);
  return Text(step.formula) + QStringLiteral("<br/>= ") + Text(step.figures);
}

QString StepsTable(const std::vector<WorkingStep>& steps) {
  QList<QStringList> rows;
  for (const WorkingStep& step : steps) {
    rows.append({Text(step.name), Obtained(step), Text(Figure(step.value)), Text(step.unit)});
  }
  return Table({QStringLiteral("Обозн."), QStringLiteral("Как получено"),
                QStringLiteral("Значение"), QStringLiteral("Ед. изм.")},
               rows);
}

QString Value(const WorkingStep* step) {
  return step ? Text(Figure(step->value)) : QStringLiteral("—");
}

// The permitted current as the table gives it times the laying factor, and
// its value once the section got as far as that test.
QString Permitted(const CandidateWorking& candidate) {
  const WorkingStep* permitted = FindStep(candidate.steps, "Iдоп");
  if (!permitted)
    return Text(candidate.tableCurrent) + QStringLiteral(" (не проверялся)");
  return Text(candidate.tableCurrent) + QStringLiteral(" = ") + Value(permitted);
}

QString CandidatesTable(const std::vector<CandidateWorking>& candidates) {
  QList<QStringList> rows;
  for (const CandidateWorking& candidate : candidates) {
    QString verdict = Text(VerdictText(candidate.verdict));
    if (candidate.verdict == Verdict::Chosen)
      verdict = QStringLiteral("<b>%1</b>").arg(verdict);
    rows.append({Text(candidate.section), Value(FindStep(candidate.steps, "Delta")),
                 Value(FindStep(candidate.steps, "PDelta")), Permitted(candidate), verdict});
  }
  return Table(
      {QStringLiteral("Сечение, мм²"), QStringLiteral("Потери, В"), QStringLiteral("Потери, %"),
       QStringLiteral("Допустимый ток, А"), QStringLiteral("Проверка")},
      rows);
}

QString RunHtml(const HandlerWorking& run) {
  QString html = QStringLiteral("<h4>%1</h4>").arg(Text(run.title));
  if (!run.ran)
    return html + QStringLiteral("<p>%1</p>").arg(Text(NotRunText(run)));
  html += StepsTable(run.steps);
  if (!run.candidates.empty()) {
    html += QStringLiteral("<p>Сечения в порядке проверки:</p>") + CandidatesTable(run.candidates);
  }
  for (const CandidateWorking& candidate : run.candidates) {
    if (candidate.verdict != Verdict::Chosen)
      continue;
    html += QStringLiteral("<p>Выбранное сечение %1 мм²:</p>").arg(Text(candidate.section)) +
            StepsTable(candidate.steps);
  }
  if (!run.completed)
    html += QStringLiteral("<p class=\"error\">прервано ошибкой</p>");
  return html;
}

}  // namespace

QString ProgramVersion() {
  return QStringLiteral(POTERI_VERSION);
}

QString WorkingHtml(const std::vector<HandlerWorking>& working) {
  QString html;
  for (const HandlerWorking& run : working) html += RunHtml(run);
  return html;
}

QString CalculationHtml(const CalculationSheet& sheet, const Sheet& whole) {
  QString html = Heading(Text(sheet.title), whole);
  html += QStringLiteral("<h3>Исходные данные</h3>") + LinesTable(sheet.inputs);
  html += QStringLiteral("<h3>Результат расчёта</h3>");
  if (!sheet.results.empty())
    html += LinesTable(sheet.results);
  if (sheet.message)
    html += QStringLiteral("<p class=\"message\">%1</p>").arg(Text(*sheet.message));
  for (const std::string& error : sheet.errors)
    html += QStringLiteral("<p class=\"error\">Ошибка: %1</p>").arg(Text(error));
  return html + QStringLiteral("<h3>Ход расчёта</h3>") + WorkingHtml(sheet.working);
}

QString ScheduleHtml(const ScheduleTable& table, const Sheet& whole) {
  QStringList head;
  for (const std::string& cell : table.header) head.append(Text(cell));
  QList<QStringList> rows;
  for (const std::vector<std::string>& row : table.rows) {
    QStringList cells;
    for (const std::string& cell : row) cells.append(Text(cell));
    rows.append(cells);
  }
  return Heading(QStringLiteral("%1: ведомость линий").arg(Text(whole.title)), whole) +
         Table(head, rows);
}

}  // namespace poteri::pdf
