// SPDX-License-Identifier: GPL-3.0-or-later
#include "pdf/sheet_html.h"

#include "pdf/sheet_blocks.h"

namespace poteri::pdf {

namespace {

QString Text(const std::string& text) {
  // Escaping comes before any tag is added, so "<" or "&" in a sheet's text shows as itself and is
  // not read as markup.
  return QString::fromStdString(text).toHtmlEscaped();
}

QString CellHtml(const Cell& cell) {
  QString html;
  for (const Span& span : cell.spans) {
    QString text = Text(span.text);
    // Done after the escaping, which would otherwise turn the tag into visible text.
    text.replace(u'\n', QStringLiteral("<br/>"));
    html += span.subscript ? QStringLiteral("<sub>%1</sub>").arg(text) : text;
  }
  return cell.bold ? QStringLiteral("<b>%1</b>").arg(html) : html;
}

QString Row(const std::vector<Cell>& cells, const char* tag) {
  QString html = QStringLiteral("<tr>");
  // Both values go into one arg call, which fills the places in a single pass: a "%1" within a
  // cell's text stays as written.
  for (const Cell& cell : cells)
    html += QStringLiteral("<%1>%2</%1>").arg(QLatin1String(tag), CellHtml(cell));
  return html + QStringLiteral("</tr>");
}

QString BlockHtml(const Block& block) {
  switch (block.kind) {
    case Block::Kind::Title:
      return QStringLiteral("<h2>%1</h2>").arg(CellHtml(block.text));
    case Block::Kind::Heading:
      return QStringLiteral("<h3>%1</h3>").arg(CellHtml(block.text));
    case Block::Kind::Subheading:
      return QStringLiteral("<h4>%1</h4>").arg(CellHtml(block.text));
    case Block::Kind::Text:
      return QStringLiteral("<p>%1</p>").arg(CellHtml(block.text));
    case Block::Kind::Alert:
      return QStringLiteral("<p><font color=\"#800000\">%1</font></p>").arg(CellHtml(block.text));
    // The one kind not returned from the switch; its markup is built below.
    case Block::Kind::Table:
      break;
  }
  // The blocks' width shares and longest figures are not used here; the columns are left to the
  // rich text's own layout.
  QString html = QStringLiteral(
      "<table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"3\"><thead>");
  html += Row(block.head, "th") + QStringLiteral("</thead>");
  for (std::size_t i = 0; i < block.rows; ++i) html += Row(block.row(i), "td");
  return html + QStringLiteral("</table>");
}

}  // namespace

QString CalculationHtml(const CalculationSheet& sheet, const Sheet& whole) {
  QString html =
      QStringLiteral("<h2>%1</h2><p>%2 · %3 · Poteri %4</p>")
          .arg(Text(sheet.title), Text(std::string(text::Written(text::Key::SheetTitle))),
               Text(whole.titleBlock.date), QString::fromStdString(ProgramVersion()));
  // New for every call, so each rendering explains its symbols afresh.
  Definitions definitions;
  for (const Block& block : CalculationBlocks(sheet, definitions)) html += BlockHtml(block);
  return html;
}

}  // namespace poteri::pdf
