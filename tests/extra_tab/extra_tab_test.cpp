// SPDX-License-Identifier: GPL-3.0-or-later
#include <unistd.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/layout.h"
#include "app/look/appearance.h"
#include "app/main_window.h"
#include "app/sheet/sheet_actions.h"
#include "app/startup.h"
#include "calc/decimals.h"
#include "calc/tabs.h"
#include "cli/cli.h"
#include "form/recording_platform.h"

namespace poteri {
namespace {

// A tab that exists only here, to prove what adding a tab takes: a length
// typed in metres, shown in kilometres. Its fields are members of a form
// derived from the calculator's, wired as a tab's Build function wires its
// own.
class ExtraForm : public TForm2 {
 public:
  // Adds a fourth tab to the calculator and checks that the command line, help, schedules, window
  // and screenshots all take it up from its description. ExtraForm holds the fields and the
  // calculation, ExtraPage places them, and ExtraTab ties both to a subcommand, captions and
  // outputs. initTestCase registers the tab and the form that goes with it before the other slots
  // run, and it stays registered for the whole process. The slots then go through cli::Main,
  // app::Run or a MainWindow. Catching output redirects streams of the whole process, so such runs
  // must not overlap.
  ExtraForm() {
    // This starting text is also the option's default: the help shows "default 1500", and a run
    // without --length gives 1500 / 1000 = 1,5.
    DlinaX.InitText("1500");
    OshibkaX.InitLines({"OshibkaX"});
    DlinaX.OnEvent([this](Object* sender) { DlinaXChange(sender); });
    // The inherited filter gets the key by reference, so it can change what reaches the field;
    // windowPage types "75x0" and finds "750".
    DlinaX.OnKeyPress([this](Object* sender, char32_t& key) { KeyPress(sender, key); });
  }

  // The fields are built before the constructor's body, which can therefore wire them. The quoted
  // names are the object names by which windowPage finds the widgets.
  Field DlinaX{*this, "DlinaX", FieldKind::Text};            // length, m
  Field KilometryX{*this, "KilometryX", FieldKind::Result};  // length, km
  Field OshibkaX{*this, "OshibkaX", FieldKind::Memo};        // error memo

  // The error memo is hidden first, so a message from an earlier input does not outlast it. An
  // empty length clears the result instead of being read as a number; otherwise 2500 gives 2500 /
  // 1000 = 2.5, shown as "2,5".
  void DlinaXChange(Object*) {
    OshibkaX.SetVisible(false);
    if (DlinaX.Text().empty()) {
      KilometryX.SetText("");
      return;
    }
    Write(KilometryX, Read(DlinaX) / 1000, kResultDecimals);
  }
};

// A field of the extra form as the registry names every field: a member of
// TForm2, valid on the forms the registry makes.
Member Of(Field ExtraForm::*field) {
  // The cast lets a member of the derived form pass for one of TForm2. Using it on a form that is
  // not an ExtraForm is undefined behaviour, so the registry's newForm must be replaced together
  // with adding the tab.
  return static_cast<Member>(field);
}

// The captions are not written here but asked for by field: LabelX1 comes out as "Длина, м", the
// name and unit in ExtraTab's labels.
std::vector<Element> ExtraPage() {
  return {
      CaptionLabel("LabelX1", 44, 95, CaptionOf({Of(&ExtraForm::DlinaX)})),
      At(Of(&ExtraForm::DlinaX), {200, 41, 89, 22}, 0),
      CaptionLabel("LabelX2", 72, 95, CaptionOf({Of(&ExtraForm::KilometryX)})),
      At(Of(&ExtraForm::KilometryX), {200, 69, 89, 22}, 1),
      At(Of(&ExtraForm::OshibkaX), {kMargin, 425, 478, 36}, 2),
  };
}

// The option, the step, the labels and the outputs all refer to the same two members, which is how
// "--length" reaches DlinaX. The output's name "kilometres" serves as both the JSON key and the
// CSV column. The handler is cast to the base form's type, under the same condition as the fields
// in Of.
Tab ExtraTab() {
  const Member metres = Of(&ExtraForm::DlinaX);
  const Member kilometres = Of(&ExtraForm::KilometryX);
  return {
      .command = "km",
      .title = "Километры",
      .page = "Extra",
      .screenshot = "km.png",
      .summary = "A length in kilometres",
      .options = {{"length", ValueKind::Text, metres, "length, m", 0}},
      .steps = {{Action::Enter, metres, "length"}},
      .fields = {metres, kilometres},
      .memo = Of(&ExtraForm::OshibkaX),
      .derived = {},
      .results = {{"Длина, км", {kilometres}}},
      .outputs = {{"kilometres", kilometres}},
      .scheduleSummary = {{"Длина, км", {kilometres}}},
      .handlers = {},
      .messages = {},
      .limitMessage = {},
      .labels = {{metres, "Длина", "м"}, {kilometres, "Длина", "км"}},
      .recalculate = static_cast<TForm2::Handler>(&ExtraForm::DlinaXChange),
      .layout = ExtraPage,
      .examples = {{"Two and a half kilometres.", "--length 2500"}},
  };
}

struct Ran {
  int status;
  std::string out;
  std::string err;
};

// The command line as the program runs it, its output caught: standard
// output is written to its descriptor, standard error through std::cerr.
Ran RunCommand(std::vector<std::string> args) {
  // The arguments are taken by value because the program's name goes in front and argv needs
  // writable text.
  args.insert(args.begin(), "poteri");
  // These pointers lead into the strings of args, so args must not change from here until Main
  // returns.
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  // Text still buffered from the test itself goes out now; flushed later, it would land in the
  // caught file.
  std::fflush(stdout);
  std::FILE* const caught = std::tmpfile();
  // A second descriptor keeps the real standard output open while dup2 points the usual one at the
  // file.
  const int outBefore = dup(STDOUT_FILENO);
  dup2(fileno(caught), STDOUT_FILENO);
  std::ostringstream err;
  std::streambuf* const errBefore = std::cerr.rdbuf(err.rdbuf());
  const int status = cli::Main(static_cast<int>(argv.size()), argv.data());
  // std::cerr must get its own buffer back before err is destroyed, or later messages would be
  // written to a dead object.
  std::cerr.rdbuf(errBefore);
  dup2(outBefore, STDOUT_FILENO);
  close(outBefore);
  std::string out;
  // The duplicated descriptor shares its position with the file, which therefore stands at the end
  // of what was written; reading has to start from the beginning.
  std::rewind(caught);
  // The character is kept as an int so that a byte 0xFF, cast only afterwards, is not taken for
  // EOF.
  for (int c; (c = std::fgetc(caught)) != EOF;) out.push_back(static_cast<char>(c));
  std::fclose(caught);
  return {status, out, err.str()};
}

std::vector<std::string> Words(const QStringList& args) {
  std::vector<std::string> words;
  for (const QString& arg : args) words.push_back(arg.toStdString());
  return words;
}

}  // namespace
}  // namespace poteri

using poteri::Ran;
using poteri::RunCommand;
using poteri::Words;

// QtTest runs the private slots as tests, initTestCase before the others, and calls a slot ending
// in _data to fill the table for the slot of the same name. Q_OBJECT in a .cpp file is why the
// generated .moc is included at the end.
class ExtraTabTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void commandLine_data();
  void commandLine();
  void help_data();
  void help();
  void schedule();
  void windowPage();
  void tabRowLeavesTheCreditClear();
  void panelPlace_data();
  void panelPlace();
  void noDisplayNamesEverySubcommand();
  void screenshot();
};

// A failed check here keeps QtTest from running the remaining slots, none of which could work
// without the registered tab.
void ExtraTabTest::initTestCase() {
  poteri::TabSet tabs = poteri::ProgramTabs();
  // The tab goes last, so "km" ends each list of subcommands and its page is the window's last.
  tabs.tabs.push_back(poteri::ExtraTab());
  // Without this the registry would go on making forms that lack the fields the new tab points to.
  tabs.newForm = [] { return std::make_unique<poteri::ExtraForm>(); };
  poteri::UseTabs(std::move(tabs));
  QVERIFY(poteri::Tabs().back().command == "km");
  // The window's own faces and style, which its tabs are measured in.
  poteri::app::LoadFonts();
  QApplication::setFont(poteri::app::WindowFont());
  poteri::RecordingPlatform platform;
  QVERIFY(poteri::app::TrySetStyle(*qApp, poteri::app::kStyleName, platform));
}

// Column names and types must match the QFETCH lines of commandLine. Status 0 is a result, 1 an
// input the calculation refuses, and 2 a command line that cannot be understood.
void ExtraTabTest::commandLine_data() {
  QTest::addColumn<QStringList>("args");
  QTest::addColumn<int>("status");
  QTest::addColumn<QString>("out");
  QTest::addColumn<QString>("err");
  QTest::newRow("table") << QStringList{"km", "--length", "2500"} << 0
                         << QStringLiteral("Километры\nДлина, м   2500\n\nДлина, км  2,5\n")
                         << QString();
  // Without --length the form's initial 1500 is used. JSON gives the number with a point, 1.5,
  // beside the text with the comma the window shows, "1,5".
  QTest::newRow("initial length, as JSON")
      << QStringList{"km", "--json"} << 0
      << QStringLiteral(
             "{\"schema\":1,\"tab\":\"km\",\"status\":\"ok\",\"inputs\":{\"length\":{\"value\":"
             "1500,"
             "\"text\":\"1500\",\"unit\":\"m\"}},\"results\":{\"kilometres\":{\"value\":1.5,"
             "\"text\":\"1,5\",\"unit\":\"km\"}},\"message\":null,\"errors\":[]}\n")
      << QString();
  // The table is still printed, with a dash for the result, while the memo's message goes to
  // standard error.
  QTest::newRow("error box") << QStringList{"km", "--length", "x"} << 1
                             << QStringLiteral("Километры\nДлина, м   x\n\nДлина, км  —\n")
                             << QStringLiteral("'x' is not a valid floating point value.\n");
  QTest::newRow("unknown option") << QStringList{"km", "--power", "5"} << 2 << QString()
                                  << QStringLiteral(
                                         "poteri km: unknown option --power "
                                         "(see poteri km --help)\n");
  QTest::newRow("unknown subcommand")
      << QStringList{"mile"} << 2 << QString()
      << QStringLiteral(
             "poteri: unknown subcommand 'mile'; use dc, ac, select or km "
             "(see poteri --help)\n");
}

// The subcommand finds the tab, its option its field, and the output its
// captions.
void ExtraTabTest::commandLine() {
  QFETCH(QStringList, args);
  const Ran ran = RunCommand(Words(args));
  QFETCH(int, status);
  QFETCH(QString, out);
  QFETCH(QString, err);
  // QCOMPARE leaves the function at the first difference, so with the status last a failure shows
  // the differing text first.
  QCOMPARE(QString::fromStdString(ran.out), out);
  QCOMPARE(QString::fromStdString(ran.err), err);
  QCOMPARE(ran.status, status);
}

// The expected pieces have single spaces and no line breaks, because help simplifies the output
// before searching it.
void ExtraTabTest::help_data() {
  QTest::addColumn<QStringList>("args");
  QTest::addColumn<QString>("expected");
  QTest::newRow("subcommands") << QStringList{"--help"}
                               << QStringLiteral("or: poteri dc|ac|select|km [options]");
  QTest::newRow("title") << QStringList{"--help"}
                         << QStringLiteral(
                                "\"Переменный ток\", \"Подбор кабеля\" and \"Километры\"");
  QTest::newRow("summary") << QStringList{"--help"}
                           << QStringLiteral("poteri km A length in kilometres");
  QTest::newRow("screenshot file")
      << QStringList{"--help"} << QStringLiteral("ac.png, selection.png and km.png, and end");
  QTest::newRow("option with its default")
      << QStringList{"km", "--help"} << QStringLiteral("--length T length, m (default 1500)");
  QTest::newRow("example") << QStringList{"--help-man"}
                           << QStringLiteral("$ poteri km --length 2500");
  QTest::newRow("completion") << QStringList{"--complete", "km"} << QStringLiteral("--length text");
}

// The help, the manual page and the shell's completion, with their lines
// rewrapped, name the tab as they name the calculator's own.
void ExtraTabTest::help() {
  QFETCH(QStringList, args);
  QFETCH(QString, expected);
  const Ran ran = RunCommand(Words(args));
  QCOMPARE(ran.status, 0);
  // simplified() turns each run of spaces and line breaks into one space, so a phrase is found
  // wherever the help wraps it.
  const QString out = QString::fromStdString(ran.out).simplified();
  QVERIFY2(out.contains(expected), qPrintable(out));
}

// A schedule's rows are computed on forms the registry makes, so with the
// extra tab's fields.
void ExtraTabTest::schedule() {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("lines.csv"));
  // Row B leaves its length empty and so keeps the form's initial 1500, giving 1,5; row A gives
  // 250 / 1000 = 0,25. Results holding a decimal comma come back in quotes, since the comma also
  // separates the columns.
  std::ofstream(path.toStdString()) << "id,length\nA,250\nB,\n";
  const Ran ran = RunCommand({"km", "--csv", path.toStdString()});
  QCOMPARE(ran.status, 0);
  QCOMPARE(QString::fromStdString(ran.out),
           QStringLiteral("id,length,kilometres,message,error\nA,250,\"0,25\",,\n"
                          "B,1500,\"1,5\",,\n"));
}

// The window makes the tab's page from its layout, binds its fields, and its
// key filter, handler and working answer as on the calculator's own tabs.
void ExtraTabTest::windowPage() {
  // Declared before the window, the form is destroyed after it and so outlives the window that was
  // given a reference to it.
  const std::unique_ptr<poteri::TForm2> form = poteri::NewForm();
  poteri::app::MainWindow window(*form);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  QTabWidget& pages = window.PageControl();
  const int last = pages.count() - 1;
  QCOMPARE(pages.widget(last)->objectName(), QStringLiteral("Extra"));
  QCOMPARE(pages.tabText(last), QStringLiteral("Километры"));
  // The page has to be the current one, both to take the typed keys and to be the tab CurrentSheet
  // describes below.
  pages.setCurrentIndex(last);
  QWidget& page = *pages.widget(last);
  auto* metres = page.findChild<QLineEdit*>(QStringLiteral("DlinaX"));
  auto* kilometres = page.findChild<QLineEdit*>(QStringLiteral("KilometryX"));
  QVERIFY(metres && kilometres);
  QCOMPARE(page.findChild<QLabel*>(QStringLiteral("LabelX1"))->text(), QStringLiteral("Длина, м"));
  // QTRY_COMPARE keeps the event loop running until the text matches or time runs out, so the
  // first result may arrive after the window is shown.
  QTRY_COMPARE(kilometres->text(), QStringLiteral("1,5"));

  // With the old text selected, the first key replaces 1500 instead of adding to it.
  metres->selectAll();
  QTest::keyClicks(metres, QStringLiteral("75x0"));
  QCOMPARE(metres->text(), QStringLiteral("750"));
  // The letter was dropped and 750 / 1000 = 0,75. A plain comparison suffices because the result
  // must follow the keys without further events.
  QCOMPARE(kilometres->text(), QStringLiteral("0,75"));

  const poteri::Sheet sheet = window.Sheets().CurrentSheet();
  QCOMPARE(QString::fromStdString(sheet.title), QStringLiteral("Километры"));
  const std::vector<poteri::SheetLine>& results = sheet.calculations.front().results;
  QCOMPARE(results.size(), std::size_t{1});
  QCOMPARE(QString::fromStdString(results.front().value), QStringLiteral("0,75"));
}

// A fourth tab moves the maker's credit along: no tab, and no scroll button,
// lies under its line, and the line stays in the window.
void ExtraTabTest::tabRowLeavesTheCreditClear() {
  const std::unique_ptr<poteri::TForm2> form = poteri::NewForm();
  poteri::app::MainWindow window(*form);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  const QTabBar& tabs = *window.PageControl().tabBar();
  QCOMPARE(tabs.count(), 4);
  const auto* credit = window.findChild<QLabel*>(QStringLiteral("Label40"));
  QVERIFY(credit && !credit->text().isEmpty());
  // The credit's extent is measured from its text, since a label may be wider than the words it
  // shows. Both rectangles are mapped to the window's coordinates; otherwise they could not be
  // compared.
  const QRect line(
      credit->mapTo(&window, QPoint(0, 0)),
      QSize(credit->fontMetrics().horizontalAdvance(credit->text()), credit->height()));
  QVERIFY2(window.rect().contains(line),
           qPrintable(QStringLiteral("%1 %2").arg(line.x()).arg(line.right())));
  const QRect row(tabs.mapTo(&window, QPoint(0, 0)), tabs.size());
  QVERIFY2(!row.intersects(line),
           qPrintable(QStringLiteral("tabs end at %1, the credit starts at %2")
                          .arg(row.right())
                          .arg(line.left())));
  // A tab outside the row's rectangle would mean that the tabs no longer fit and have to be
  // scrolled.
  for (int i = 0; i < tabs.count(); ++i) {
    const QRect tab(tabs.mapTo(&window, tabs.tabRect(i).topLeft()), tabs.tabRect(i).size());
    QVERIFY2(row.contains(tab), qPrintable(tabs.tabText(i)));
  }
}

// Where the credit goes over rows of tabs ending further and further right,
// its line 92 pixels wide over a page that ends at 514.
void ExtraTabTest::panelPlace_data() {
  // The rows fit a start of 11 past the tabs, but never left of 344 nor right of 421: 323 + 11 =
  // 334 stays at 344, 402 gives 413, 410 gives 421. At 600 the credit stays at 421 and the row is
  // cut to 402 instead.
  QTest::addColumn<int>("tabsEnd");
  QTest::addColumn<int>("left");
  QTest::addColumn<int>("rowWidth");  // 0: the row is whole
  QTest::newRow("three tabs leave its place") << 323 << 344 << 0;
  QTest::newRow("four tabs move it") << 402 << 413 << 0;
  QTest::newRow("as far as its line ends over the page") << 410 << 421 << 0;
  QTest::newRow("tabs beyond scroll under it") << 600 << 421 << 402;
}

void ExtraTabTest::panelPlace() {
  QFETCH(int, tabsEnd);
  QFETCH(int, left);
  QFETCH(int, rowWidth);
  const poteri::app::PanelPlace place = poteri::app::PlacePanel(tabsEnd, 92);
  // An absent row width means that the tabs keep their full row; the table writes that as 0.
  QCOMPARE(place.left, left);
  QCOMPARE(place.rowWidth.value_or(0), rowWidth);
}

// Without a display the program names the subcommands that work without
// one, the extra tab's among them.
void ExtraTabTest::noDisplayNamesEverySubcommand() {
  // The platform is remembered because later slots run in this same process.
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) qunsetenv(name);
  std::fflush(stderr);
  std::FILE* const caught = std::tmpfile();
  // Run is called in this process, so its messages are caught at the descriptor, as RunCommand
  // does for standard output.
  const int errBefore = dup(STDERR_FILENO);
  dup2(fileno(caught), STDERR_FILENO);
  char program[] = "poteri";
  char* argv[] = {program, nullptr};
  const int status = poteri::app::Run(argv, std::nullopt);
  // Anything still buffered must reach the file before the descriptor is given back.
  std::fflush(stderr);
  dup2(errBefore, STDERR_FILENO);
  close(errBefore);
  // Descriptor and platform are restored before the first check, because a failing check returns
  // at once and would skip them.
  qputenv("QT_QPA_PLATFORM", platform);
  std::string err;
  std::rewind(caught);
  for (int c; (c = std::fgetc(caught)) != EOF;) err.push_back(static_cast<char>(c));
  std::fclose(caught);
  QCOMPARE(status, 2);
  QVERIFY2(QString::fromStdString(err).contains(
               QStringLiteral("расчёт без окна: poteri dc|ac|select|km (см. poteri --help)")),
           err.c_str());
  QVERIFY2(err.find("without it use poteri dc|ac|select|km (see") != std::string::npos,
           err.c_str());
}

void ExtraTabTest::screenshot() {
  QTemporaryDir folder;
  const std::unique_ptr<poteri::TForm2> form = poteri::NewForm();
  poteri::app::MainWindow window(*form);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  // One call saves a picture for each tab, and km.png is the name given in ExtraTab.
  QVERIFY(poteri::app::SaveScreenshots(window, *form, folder.path()));
  for (const char* file : {"dc.png", "ac.png", "selection.png", "km.png"})
    QVERIFY2(QFile::exists(folder.filePath(QLatin1String(file))), file);
}

// The macro supplies main and the QApplication whose font and style initTestCase sets.
QTEST_MAIN(ExtraTabTest)
#include "extra_tab_test.moc"
