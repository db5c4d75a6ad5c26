// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/journal/journal_window.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QAbstractItemModelTester>
#include <QApplication>
#include <QBrush>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "app/journal/journal_files.h"
#include "app/journal/journal_log.h"
#include "app/journal/journal_model.h"
#include "app/journal/journal_recovery.h"
#include "app/main_window.h"
#include "calc/tform2.h"
#include "form/recording_platform.h"
#include "schedule/csv.h"

using poteri::app::JournalModel;
using poteri::app::JournalWindow;

namespace {

// The journal's input columns that the tests edit.
constexpr int kId = 0;
constexpr int kMaterial = 1;
constexpr int kLength = 2;
constexpr int kPower = 3;
constexpr int kPhases = 6;
constexpr int kVoltage = 7;
constexpr int kLoss = 8;
constexpr int kLaying = 10;
// The first computed column: the section.
constexpr int kSection = 11;

const QByteArray kTwoRows =
    "id,material,length,power,current,cos,phases,voltage,loss,temperature,laying\n"
    "ЩР-1,Медь,45,1800,,\"0,95\",1,230,\"2,5\",25,Открытая проводка\n"
    "ЩР-2,Медь,40,12000,,\"0,92\",3,380,5,25,Открытая проводка\n";

void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray ReadFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The copies of journals in the recovery folder.
QStringList Copies(const QString& folder) {
  return QDir(folder).entryList({QStringLiteral("journal-*.csv")}, QDir::Files);
}

// Writes fail past this many bytes, as on a full disk, while it lives.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{bytes, old_.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &old_); }

 private:
  rlimit old_{};
};

}  // namespace

class JournalWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void cleanup();
  void modelStandsTheItemModelTester();
  void pastedCellsAreReadAsTyped();
  void inputsShowTheValuesUsed();
  void resultsStayInViewOnANarrowWindow();
  void pasteThatDoesNotFitIsRefusedWhole();
  void cellsTooLongForAFileAreRefused();
  void phasesPresetTheVoltageInOneEdit();
  void eachColumnSortsInItsOwnOrder();
  void fullDiskKeepsTheFileAndTheUnsavedMark();
  void fileChangedOnDiskIsNotOverwrittenUnasked();
  void onlyRegularFilesAreOpenedAndSaved();
  void writableFileInAReadOnlyFolderIsSaved();
  void quoteInANameToSaveAsIsRefused();
  void malformedRowsAreSavedWithEveryCell();
  void windows1251FileIsSaid();
  void closingTheMainWindowAsksForTheJournal();
  void menusHaveMnemonics();
  void undoPastARecoveryReturnsToTheFile();
  void recoveryOfAJournalNeverSavedStaysUnsaved();
  void liveJournalsCopyIsNotOffered();
  void unreadableCopyIsKeptAsideAndSaid();
  void copyFollowsEveryKindOfEdit();
  void recordCutShortLosesOnlyItsEdit();
  void logIsWrittenAnewAsItOutgrowsTheCopy();
  void editTheDiskCannotTakeLeavesTheCopyBefore();
  void noDataFolderSaysWorkIsUnprotected();
  void typedNumberIsTheTabFieldsText();
  void listCellIsChosenFromTheFieldsItems();
  void everyEditIsUndoneAndRedone();
  void rowComesFromTheTab();
  void rowsCopiedArePastedAsNewRows();
  void savedFileGivesTheCommandLineTheSameFigures();
  void closingWithUnsavedEditsAsks();
  void sheetHoldsEveryCircuit();

 private:
  // Runs the action and answers the message box it shows, at once or once
  // it is over, with the button whose text starts with answer; gives the
  // box's text, empty when none showed.
  QString Answering(const QString& answer, const std::function<void()>& action) const;
  QString RecoveryFolder() const { return data_.path() + QStringLiteral("/poteri/recovery"); }
  // The recovery folder's one copy, without its ending: the file written
  // whole is BASE.csv, the log of edits since BASE.log.
  QString CopyBase() const {
    const QStringList copies = Copies(RecoveryFolder());
    return copies.size() == 1 ? RecoveryFolder() + u'/' + copies[0].chopped(4) : QString();
  }
  // The journal's file as its copy gives it.
  QByteArray Recovered() const {
    const QByteArray copy = ReadFile(CopyBase() + QStringLiteral(".csv"));
    const QByteArray log = ReadFile(CopyBase() + QStringLiteral(".log"));
    poteri::text::Message failure;
    const std::optional<std::string> text = poteri::app::Replayed(
        std::string_view(copy.constData(), static_cast<std::size_t>(copy.size())),
        std::string_view(log.constData(), static_cast<std::size_t>(log.size())), failure);
    return text ? QByteArray::fromStdString(*text)
                : QByteArray("failed: ") + QByteArray::fromStdString(failure.Spoken());
  }
  // The journal's window and its copy go as a killed program's go: the
  // copy is left, its lock free.
  void Kill() {
    window_.reset();
    journal_ = nullptr;
  }
  // A journal window of a new session.
  std::unique_ptr<JournalWindow> NextSession() const {
    auto next = std::make_unique<JournalWindow>(*form_);
    next->SetAsker([] { return JournalWindow::Unsaved::Discard; });
    return next;
  }
  JournalModel& Model() const { return journal_->Model(); }
  QTableView& Table() const { return journal_->Table(); }
  QString Cell(int row, int column) const {
    return Model().data(Model().index(row, column), Qt::DisplayRole).toString();
  }
  // Adds the start-up circuit with Ctrl+Insert, and gives its row.
  int AddRow() const {
    // A box shown before may have left no window active, and the window's
    // keys then unheard.
    journal_->activateWindow();
    if (!QTest::qWaitForWindowActive(journal_))
      qWarning("the journal's window is not active");
    QTest::keyClick(&Table(), Qt::Key_Insert, Qt::ControlModifier);
    return Model().rowCount() - 1;
  }
  void Select(int row, int column) const {
    Table().selectionModel()->setCurrentIndex(Model().index(row, column),
                                              QItemSelectionModel::ClearAndSelect);
  }

  poteri::RecordingPlatform platform_;
  std::unique_ptr<poteri::TForm2> form_;
  std::unique_ptr<poteri::app::MainWindow> window_;
  JournalWindow* journal_ = nullptr;
  QTemporaryDir folder_;
  QTemporaryDir data_;
};

QString JournalWindowTest::Answering(const QString& answer,
                                     const std::function<void()>& action) const {
  QString text;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible())
      return;
    text = box->text();
    for (QAbstractButton* button : box->buttons()) {
      if (button->text().remove(u'&').startsWith(answer)) {
        button->click();
        return;
      }
    }
    text += QStringLiteral(" [no button ") + answer + u']';
    box->reject();
  });
  timer.start(10);
  action();
  // A box told once the action is over.
  for (int i = 0; i < 100 && text.isEmpty(); ++i) QTest::qWait(10);
  return text;
}

// Settings and the recovery copies stay in the test's own folders.
void JournalWindowTest::initTestCase() {
  QStandardPaths::setTestModeEnabled(true);
  QSettings(QStringLiteral("poteri"), QStringLiteral("poteri")).clear();
  QVERIFY(folder_.isValid());
  QVERIFY(data_.isValid());
  qputenv("XDG_DATA_HOME", data_.path().toLocal8Bit());
}

void JournalWindowTest::init() {
  QDir(data_.path()).removeRecursively();
  QDir().mkpath(data_.path());
  form_ = std::make_unique<poteri::TForm2>();
  form_->SetPlatform(&platform_);
  window_ = std::make_unique<poteri::app::MainWindow>(*form_);
  window_->show();
  journal_ = &window_->Journal();
  journal_->SetAsker([] { return JournalWindow::Unsaved::Discard; });
  journal_->show();
  QVERIFY(QTest::qWaitForWindowActive(journal_));
  Table().setFocus();
}

void JournalWindowTest::cleanup() {
  if (journal_)
    journal_->close();
  window_.reset();
  QDir(data_.path()).removeRecursively();
}

void JournalWindowTest::modelStandsTheItemModelTester() {
  // The tester follows the model's signals and fails the test when a change breaks the item
  // model's rules, so the steps below need few checks of their own. It is attached while the model
  // is empty, to see the first insertion too.
  QAbstractItemModelTester tester(&Model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
  for (int i = 0; i < 3; ++i) AddRow();
  QVERIFY(Model().setData(Model().index(1, kLoss), QStringLiteral("150")));
  QVERIFY(Model().setData(Model().index(2, kPower), QStringLiteral("500")));
  Model().sort(kPower, Qt::AscendingOrder);
  Model().DuplicateCircuits({0, 2});
  QVERIFY(Model().MoveCircuit(0, 1));
  Model().RemoveCircuits({1, 3});
  while (Model().UndoStack().canUndo()) Model().UndoStack().undo();
  // Adding rows is undoable as well, so undoing to the bottom of the stack leaves no row.
  QCOMPARE(Model().rowCount(), 0);
}

// The cell types through the tab's key filter: a letter is swallowed, the
// comma kept, and the row is computed with the text the field would hold.
void JournalWindowTest::typedNumberIsTheTabFieldsText() {
  const int row = AddRow();
  Select(row, kLength);
  // The key that opens the editor is also its first character: "2", then "x0,5" without the x,
  // gives "20,5".
  QTest::keyClick(&Table(), Qt::Key_2);
  // The table makes the editor itself and moves the focus into it, so the focus is the way to
  // reach it.
  QWidget* editor = QApplication::focusWidget();
  QVERIFY(qobject_cast<QLineEdit*>(editor));
  QTest::keyClicks(editor, QStringLiteral("x0,5"));
  QTest::keyClick(editor, Qt::Key_Return);
  // Return commits the editor's text through the event loop, so the cell is polled instead of read
  // at once.
  QTRY_COMPARE(Cell(row, kLength), QStringLiteral("20,5"));
  // 4,94 A over 20,5 m: the table's smallest section, 0,5 mm², loses about
  // 2 · 0,0175 · 20,5 / 0,5 · 4,94 · 0,92 ≈ 6,5 V, under 5 % of 220 V.
  QCOMPARE(Cell(row, kSection), QStringLiteral("0,50"));
}

void JournalWindowTest::listCellIsChosenFromTheFieldsItems() {
  const int row = AddRow();
  Select(row, kLaying);
  QTest::keyClick(&Table(), Qt::Key_F2);
  auto* combo = qobject_cast<QComboBox*>(QApplication::focusWidget());
  QVERIFY(combo);
  QCOMPARE(combo->count(), 12);
  QCOMPARE(combo->currentText(), QStringLiteral("Открытая проводка"));
  // One step down from the start-up item; the choice reaches the model only with Return.
  QTest::keyClick(combo, Qt::Key_Down);
  QTest::keyClick(combo, Qt::Key_Return);
  QTRY_COMPARE(Cell(row, kLaying), QStringLiteral("Два одножильных в трубе"));
}

void JournalWindowTest::everyEditIsUndoneAndRedone() {
  const int row = AddRow();
  QVERIFY(Model().setData(Model().index(row, kLoss), QStringLiteral("150")));
  // With 150 no section is found: the computed cell goes empty while the input keeps its text.
  QCOMPARE(Cell(row, kSection), QString());
  // One undo must bring back the input, 5, and the section that belongs to it.
  QTest::keyClick(&Table(), Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(Cell(row, kLoss), QStringLiteral("5"));
  QCOMPARE(Cell(row, kSection), QStringLiteral("2,50"));
  QTest::keyClick(&Table(), Qt::Key_Y, Qt::ControlModifier);
  QCOMPARE(Cell(row, kLoss), QStringLiteral("150"));
  QCOMPARE(Cell(row, kSection), QString());
  // A removed row comes back where it was.
  AddRow();
  // The two rows are told apart by their marks: row 0 has the loss 150, row 1 the name.
  QVERIFY(Model().setData(Model().index(1, kId), QStringLiteral("ЩР-2")));
  Select(0, kId);
  QTest::keyClick(&Table(), Qt::Key_Delete, Qt::ControlModifier);
  QCOMPARE(Model().rowCount(), 1);
  QCOMPARE(Cell(0, kId), QStringLiteral("ЩР-2"));
  QTest::keyClick(&Table(), Qt::Key_Z, Qt::ControlModifier);
  // The removed row must return at 0 and push the named one back to 1; a row restored at the end
  // would swap the two marks.
  QCOMPARE(Model().rowCount(), 2);
  QCOMPARE(Cell(0, kLoss), QStringLiteral("150"));
  QCOMPARE(Cell(1, kId), QStringLiteral("ЩР-2"));
}

void JournalWindowTest::rowComesFromTheTab() {
  form_->Activate();
  // The tab is changed through the form, without keys to the main window, so the journal stays
  // active for Ctrl+T.
  form_->ChooseItem(form_->SposobS, 5);
  form_->EditText(form_->MoshnostS, "2500");
  QTest::keyClick(&Table(), Qt::Key_T, Qt::ControlModifier);
  QCOMPARE(Model().rowCount(), 1);
  QCOMPARE(Cell(0, kPower), QStringLiteral("2500"));
  QCOMPARE(Cell(0, kLaying), QStringLiteral("Один трёхжильный в трубе"));
  // Compared with the tab's own result, not a fixed figure: the journal and the tab must agree on
  // the same inputs.
  QCOMPARE(Cell(0, kSection), QString::fromStdString(form_->SechenieS.Text()));
}

void JournalWindowTest::rowsCopiedArePastedAsNewRows() {
  AddRow();
  QVERIFY(Model().setData(Model().index(0, kId), QStringLiteral("ЩР-1")));
  Table().selectRow(0);
  QTest::keyClick(&Table(), Qt::Key_C, Qt::ControlModifier);
  // Cells are separated by tabs in column order, with the length, column 2, in third place.
  QVERIFY(QApplication::clipboard()->text().startsWith(QStringLiteral("ЩР-1\tМедь\t100,00\t")));
  AddRow();
  Select(1, kId);
  QTest::keyClick(&Table(), Qt::Key_V, Qt::ControlModifier);
  QTest::keyClick(&Table(), Qt::Key_V, Qt::ControlModifier);
  // Both pastes start at the current row, 1, and overwrite it, so the count stays at two.
  QCOMPARE(Model().rowCount(), 2);
  QCOMPARE(Cell(1, kId), QStringLiteral("ЩР-1"));
  Select(2, kId);
  // Selecting past the last row adds nothing; Paste below, given the same row number, does.
  QCOMPARE(Model().rowCount(), 2);
  // Pasting past the last row adds rows; one undo takes the paste back.
  Model().Paste(2, kId, QApplication::clipboard()->text());
  QCOMPARE(Model().rowCount(), 3);
  // A pasted row is computed like one typed in, not just filled with its inputs.
  QCOMPARE(Cell(2, kSection), QStringLiteral("2,50"));
  Model().UndoStack().undo();
  QCOMPARE(Model().rowCount(), 2);
}

// The file the window saves is a schedule the command line computes to the
// same figures the journal shows.
void JournalWindowTest::savedFileGivesTheCommandLineTheSameFigures() {
  // The last load is too great for any section, so the comparison covers a circuit without an
  // answer too.
  const QStringList loads = {QStringLiteral("1800"), QStringLiteral("45000"),
                             QStringLiteral("500000")};
  for (const QString& load : loads) {
    const int row = AddRow();
    QVERIFY(Model().setData(Model().index(row, kPower), load));
    QVERIFY(Model().setData(Model().index(row, kLength), QStringLiteral("32,5")));
  }
  const QString path = folder_.filePath(QStringLiteral("lines.csv"));
  QVERIFY(journal_->SaveTo(path));
  // Saving clears the mark of unsaved edits that the rows above set.
  QVERIFY(!journal_->isWindowModified());
  QProcess program;
  program.start(QStringLiteral(POTERI_EXECUTABLE), {"select", "--csv", path});
  // Also false when the program could not be started, so a wrong path fails here and not in the
  // comparison.
  QVERIFY(program.waitForFinished(60000));
  const QByteArray answer = program.readAllStandardOutput();
  const std::vector<poteri::CsvRecord> records =
      poteri::ReadCsv(std::string_view(answer.constData(), answer.size()));
  // A header and three circuits: journal row 0 is records[1], row 2 is records[3].
  QCOMPARE(records.size(), std::size_t(4));
  const std::vector<std::string>& header = records[0].fields;
  // Columns are found by their header name, so the test does not depend on their order in the
  // program's output.
  const auto at = [&](const char* name) {
    return std::find(header.begin(), header.end(), name) - header.begin();
  };
  for (int row = 0; row < 3; ++row) {
    const std::vector<std::string>& fields = records[row + 1].fields;
    // The three computed columns compared are 11, 12 and 13: section, loss in volts and loss in
    // percent.
    QCOMPARE(QString::fromStdString(fields[at("section")]), Cell(row, kSection));
    QCOMPARE(QString::fromStdString(fields[at("lossVolts")]), Cell(row, kSection + 1));
    QCOMPARE(QString::fromStdString(fields[at("lossPercent")]), Cell(row, kSection + 2));
  }
  // The loop proves only that both sides agree; this pins the last circuit's section as empty.
  QCOMPARE(Cell(2, kSection), QString());
}

void JournalWindowTest::closingWithUnsavedEditsAsks() {
  int asked = 0;
  JournalWindow::Unsaved answer = JournalWindow::Unsaved::Cancel;
  // The lambda holds references, so changing answer later changes the reply without setting a new
  // asker.
  journal_->SetAsker([&] {
    ++asked;
    return answer;
  });
  QVERIFY(journal_->close());
  // A journal without edits closes unasked.
  QCOMPARE(asked, 0);
  journal_->show();
  QVERIFY(QTest::qWaitForWindowActive(journal_));
  AddRow();
  QVERIFY(journal_->isWindowModified());
  QVERIFY(journal_->windowTitle().contains(QStringLiteral("Журнал линий")));
  // Cancel makes close() return false, and the window and its row must both survive.
  QVERIFY(!journal_->close());
  QCOMPARE(asked, 1);
  QVERIFY(journal_->isVisible());
  QCOMPARE(Model().rowCount(), 1);
  answer = JournalWindow::Unsaved::Discard;
  QVERIFY(journal_->close());
  QCOMPARE(asked, 2);
}

// The copy is written as each edit is made, for the owner alone: a process
// killed right after leaves it behind, and the next session takes it back
// over the file, as one edit; undone, the table is the file's, never empty.
void JournalWindowTest::undoPastARecoveryReturnsToTheFile() {
  const QString path = folder_.filePath(QStringLiteral("kept.csv"));
  WriteFile(path, kTwoRows);
  QVERIFY(journal_->Open(path));
  QVERIFY(Model().setData(Model().index(0, kLength), QStringLiteral("20,5")));
  const QStringList copies = Copies(RecoveryFolder());
  QCOMPARE(copies.size(), 1);
  QCOMPARE(QFileInfo(RecoveryFolder() + u'/' + copies[0]).permissions() & 0x0077, 0);
  struct stat folder {};
  QCOMPARE(stat(QFile::encodeName(RecoveryFolder()).constData(), &folder), 0);
  QCOMPARE(folder.st_mode & 0777, 0700u);
  Kill();

  const std::unique_ptr<JournalWindow> next = NextSession();
  const QString offer = Answering(QStringLiteral("Восстановить"), [&] { next->OfferRecovery(); });
  QVERIFY2(offer.contains(path) && offer.contains(QStringLiteral("строк: 2")), qPrintable(offer));
  JournalModel& model = next->Model();
  QCOMPARE(next->FilePath(), path);
  QCOMPARE(model.data(model.index(0, kLength)).toString(), QStringLiteral("20,5"));
  QVERIFY(next->isWindowModified());
  model.UndoStack().undo();
  QCOMPARE(model.rowCount(), 2);
  QCOMPARE(model.data(model.index(0, kLength)).toString(), QStringLiteral("45"));
  QVERIFY(!next->isWindowModified());
  model.UndoStack().redo();
  QCOMPARE(model.data(model.index(0, kLength)).toString(), QStringLiteral("20,5"));
  QVERIFY(next->isWindowModified());
  // The copy goes on as the new session's, and is offered to no other.
  QCOMPARE(Copies(RecoveryFolder()).size(), 1);
  QVERIFY(poteri::app::FindLeftovers().empty());
  QVERIFY(next->SaveTo(path));
  QVERIFY(ReadFile(path).contains(",20,5,") || ReadFile(path).contains("\"20,5\""));
  QCOMPARE(Copies(RecoveryFolder()).size(), 0);
}

void JournalWindowTest::recoveryOfAJournalNeverSavedStaysUnsaved() {
  AddRow();
  QVERIFY(Model().setData(Model().index(0, kId), QStringLiteral("ЩР-3")));
  Kill();
  const std::unique_ptr<JournalWindow> next = NextSession();
  const QString offer = Answering(QStringLiteral("Восстановить"), [&] { next->OfferRecovery(); });
  QVERIFY2(offer.contains(QStringLiteral("без имени")), qPrintable(offer));
  QCOMPARE(next->Model().rowCount(), 1);
  QVERIFY(!next->Model().UndoStack().canUndo());
  QVERIFY(next->isWindowModified());
  QCOMPARE(Copies(RecoveryFolder()).size(), 1);
}

// Two sessions at once: neither is offered the other's live work.
void JournalWindowTest::liveJournalsCopyIsNotOffered() {
  AddRow();
  QCOMPARE(Copies(RecoveryFolder()).size(), 1);
  QVERIFY(poteri::app::FindLeftovers().empty());
  const std::unique_ptr<JournalWindow> other = NextSession();
  QCOMPARE(Answering(QStringLiteral("Удалить"), [&] { QVERIFY(!other->OfferRecovery()); }),
           QString());
  QCOMPARE(Copies(RecoveryFolder()).size(), 1);
  // Answered "Позже", a leftover stays for the next session.
  Kill();
  QCOMPARE(Answering(QStringLiteral("Позже"), [&] { QVERIFY(!other->OfferRecovery()); }).isEmpty(),
           false);
  QCOMPARE(poteri::app::FindLeftovers().size(), std::size_t(1));
}

void JournalWindowTest::unreadableCopyIsKeptAsideAndSaid() {
  QDir().mkpath(RecoveryFolder());
  WriteFile(RecoveryFolder() + QStringLiteral("/journal-1-1.csv"), "id,lenght\nA,red\n");
  const std::unique_ptr<JournalWindow> next = NextSession();
  const QString said = Answering(QStringLiteral("OK"), [&] { QVERIFY(!next->OfferRecovery()); });
  QVERIFY2(said.contains(QStringLiteral("прочитать не удалось")) && said.contains("lenght"),
           qPrintable(said));
  QCOMPARE(ReadFile(RecoveryFolder() + QStringLiteral("/unreadable/journal-1-1.csv")),
           QByteArray("id,lenght\nA,red\n"));
  QVERIFY(Copies(RecoveryFolder()).isEmpty());
}

// Each edit adds its rows to the log beside the copy, which stays as it was
// first written: the two give the journal after every kind of edit.
void JournalWindowTest::copyFollowsEveryKindOfEdit() {
  const QString path = folder_.filePath(QStringLiteral("kinds.csv"));
  WriteFile(path, kTwoRows);
  QVERIFY(journal_->Open(path));
  QVERIFY(Model().setData(Model().index(0, kLength), QStringLiteral("20,5")));
  const QByteArray first = ReadFile(CopyBase() + QStringLiteral(".csv"));
  QCOMPARE(first, poteri::app::Written(Model().ShownJournal()));
  JournalModel& model = Model();
  const struct {
    const char* edit;
    std::function<void()> make;
  } kEdits[] = {
      {"a cell",
       [&] { QVERIFY(model.setData(model.index(1, kId), QStringLiteral("ЩР-2, \"гр\""))); }},
      {"a line break in a name",
       [&] { QVERIFY(model.setData(model.index(0, kId), QStringLiteral("а\nб"))); }},
      {"phases with their voltage",
       [&] { QVERIFY(model.setData(model.index(0, kPhases), QStringLiteral("3"))); }},
      {"a row added", [&] { AddRow(); }},
      {"rows duplicated",
       [&] {
         QVERIFY(model.DuplicateCircuits({0, 2}));
       }},
      {"a row moved", [&] { QVERIFY(model.MoveCircuit(1, 1)); }},
      {"rows removed apart",
       [&] {
         model.RemoveCircuits({0, 3});
       }},
      {"sorted", [&] { model.sort(kLength, Qt::DescendingOrder); }},
      {"pasted past the end",
       [&] { QVERIFY(model.Paste(2, kId, QStringLiteral("А\t\t10\nБ\t\t12\n"))); }},
      {"undone", [&] { model.UndoStack().undo(); }},
      {"undone again", [&] { model.UndoStack().undo(); }},
      {"redone", [&] { model.UndoStack().redo(); }},
      {"a cell after the redo",
       [&] { QVERIFY(model.setData(model.index(2, kLoss), QStringLiteral("3"))); }},
  };
  for (const auto& edit : kEdits) {
    const qint64 log = QFileInfo(CopyBase() + QStringLiteral(".log")).size();
    edit.make();
    QVERIFY2(Recovered() == poteri::app::Written(model.ShownJournal()), edit.edit);
    QVERIFY2(QFileInfo(CopyBase() + QStringLiteral(".log")).size() > log, edit.edit);
    QVERIFY2(ReadFile(CopyBase() + QStringLiteral(".csv")) == first, edit.edit);
  }
  // Written whole where the last copy was written, the log of it not yet:
  // the log names the copy before, and adds nothing to this one.
  const QByteArray now = poteri::app::Written(model.ShownJournal());
  WriteFile(CopyBase() + QStringLiteral(".csv"), now);
  QCOMPARE(Recovered(), now);
  Kill();
  const std::unique_ptr<JournalWindow> next = NextSession();
  Answering(QStringLiteral("Восстановить"), [&] { next->OfferRecovery(); });
  QCOMPARE(poteri::app::Written(next->Model().ShownJournal()), now);
}

// A process killed while it wrote an edit's record leaves it cut short: the
// next session has every edit before it, and a record is read whole or not
// at all.
void JournalWindowTest::recordCutShortLosesOnlyItsEdit() {
  const QString path = folder_.filePath(QStringLiteral("cut.csv"));
  WriteFile(path, kTwoRows);
  QVERIFY(journal_->Open(path));
  QVERIFY(Model().setData(Model().index(0, kLength), QStringLiteral("20,5")));
  QVERIFY(Model().setData(Model().index(1, kLength), QStringLiteral("30")));
  const QByteArray before = poteri::app::Written(Model().ShownJournal());
  QVERIFY(Model().setData(Model().index(1, kLength), QStringLiteral("33")));
  const QByteArray after = poteri::app::Written(Model().ShownJournal());
  const QString log = CopyBase() + QStringLiteral(".log");
  const QByteArray whole = ReadFile(log);
  QByteArray changed = whole;
  changed[changed.lastIndexOf("33")] = '4';
  const struct {
    const char* cut;
    QByteArray log;
    const QByteArray& gives;
  } kCuts[] = {
      {"its end missing", whole.chopped(3), before},
      {"a byte of it changed", changed, before},
      {"the start of another after it", whole + "0 1 1 400\nЩР-9,Медь", after},
      {"cut short, the start of another after it", whole.chopped(3) + "0 1 1 400\nЩР", before},
  };
  for (const auto& cut : kCuts) {
    WriteFile(log, cut.log);
    QVERIFY2(Recovered() == cut.gives, cut.cut);
  }
  Kill();
  const std::unique_ptr<JournalWindow> next = NextSession();
  Answering(QStringLiteral("Восстановить"), [&] { next->OfferRecovery(); });
  JournalModel& model = next->Model();
  QCOMPARE(model.data(model.index(0, kLength)).toString(), QStringLiteral("20,5"));
  QCOMPARE(model.data(model.index(1, kLength)).toString(), QStringLiteral("30"));
}

// Once the log holds more than the journal, the journal is written whole
// again and the log begins anew: neither grows without bound.
void JournalWindowTest::logIsWrittenAnewAsItOutgrowsTheCopy() {
  const QString path = folder_.filePath(QStringLiteral("long.csv"));
  WriteFile(path, kTwoRows);
  QVERIFY(journal_->Open(path));
  qint64 longest = 0;
  for (int i = 0; i < 1000; ++i) {
    QVERIFY(Model().setData(Model().index(i % 2, kLength), QString::number(10 + i % 90)));
    longest = std::max(longest, QFileInfo(CopyBase() + QStringLiteral(".log")).size());
  }
  QVERIFY2(longest < (64 << 10) + 1000, qPrintable(QString::number(longest)));
  QVERIFY(QFileInfo(CopyBase() + QStringLiteral(".log")).size() < longest);
  QCOMPARE(Recovered(), poteri::app::Written(Model().ShownJournal()));
}

// An edit whose record the disk does not take is said, and the copy stays
// the journal before it; the next edit the disk takes writes it whole.
void JournalWindowTest::editTheDiskCannotTakeLeavesTheCopyBefore() {
  const QString path = folder_.filePath(QStringLiteral("tight.csv"));
  WriteFile(path, kTwoRows);
  QVERIFY(journal_->Open(path));
  QVERIFY(Model().setData(Model().index(0, kLength), QStringLiteral("20,5")));
  const QByteArray before = poteri::app::Written(Model().ShownJournal());
  QString said;
  {
    const FileSizeLimit full(
        static_cast<rlim_t>(QFileInfo(CopyBase() + QStringLiteral(".log")).size()) + 10);
    said = Answering(QStringLiteral("OK"), [&] {
      QVERIFY(Model().setData(Model().index(1, kLength), QStringLiteral("33")));
    });
  }
  QVERIFY2(said.contains(QStringLiteral("не сохраняется")), qPrintable(said));
  QCOMPARE(Recovered(), before);
  QVERIFY(Model().setData(Model().index(1, kPower), QStringLiteral("900")));
  QCOMPARE(Recovered(), poteri::app::Written(Model().ShownJournal()));
}

// With no home folder, or only a relative one, no copy is written anywhere,
// and a box says the work is not protected.
void JournalWindowTest::noDataFolderSaysWorkIsUnprotected() {
  const QByteArray home = qgetenv("HOME");
  const QByteArray here = QDir::currentPath().toLocal8Bit();
  QVERIFY(QDir::setCurrent(folder_.path()));
  const auto restore = qScopeGuard([&] {
    qputenv("HOME", home);
    qputenv("XDG_DATA_HOME", data_.path().toLocal8Bit());
    QDir::setCurrent(QString::fromLocal8Bit(here));
  });
  qunsetenv("HOME");
  qputenv("XDG_DATA_HOME", "relative");
  const QString said = Answering(QStringLiteral("OK"), [&] { AddRow(); });
  QVERIFY2(said.contains(QStringLiteral("не сохраняется")) && said.contains("HOME"),
           qPrintable(said));
  QVERIFY(!QFileInfo::exists(folder_.filePath(QStringLiteral("relative"))));
  QVERIFY(!QFileInfo::exists(QStringLiteral("/.local/share/poteri/recovery")) ||
          Copies(QStringLiteral("/.local/share/poteri/recovery")).isEmpty());
  // Said once, not at every edit.
  QCOMPARE(Answering(QStringLiteral("OK"), [&] { AddRow(); }), QString());
}

// A pasted cell is read as a typed one: a number under the key filter, with
// a "." for the comma, a list's item by name or index.
void JournalWindowTest::pastedCellsAreReadAsTyped() {
  AddRow();
  QVERIFY(Model().Paste(0, kMaterial, QStringLiteral("медь\t12.5\n")));
  QCOMPARE(Cell(0, kMaterial), QStringLiteral("Медь"));
  QCOMPARE(Cell(0, kLength), QStringLiteral("12,5"));
  QVERIFY(Model().Paste(0, kLaying, QStringLiteral("#3")));
  QCOMPARE(Cell(0, kLaying), QStringLiteral("Четыре одножильных в трубе"));
  // One cell it cannot read refuses the paste, and says which.
  const int edits = Model().UndoStack().count();
  const QString said = Answering(QStringLiteral("OK"), [&] {
    QVERIFY(!Model().Paste(0, kMaterial, QStringLiteral("Алюминий\tabc\n")));
  });
  QVERIFY2(said.contains(QStringLiteral("«abc»")) && said.contains(QStringLiteral("не число")),
           qPrintable(said));
  QCOMPARE(Cell(0, kMaterial), QStringLiteral("Медь"));
  QCOMPARE(Model().UndoStack().count(), edits);
  // The refused text's control characters are shown, not sent to the box.
  const QString laying = Answering(
      QStringLiteral("OK"), [&] { Model().Paste(0, kLaying, QStringLiteral("в\x1b[31mвоздухе")); });
  QVERIFY2(laying.contains(QStringLiteral("в\\x1b[31mвоздухе")), qPrintable(laying));
}

// A list's cell shows its item by name, however the file gave it; an empty
// cell the value the row was computed with, drawn grey; so do rows pasted
// past the end.
void JournalWindowTest::inputsShowTheValuesUsed() {
  const QString path = folder_.filePath(QStringLiteral("indexes.csv"));
  WriteFile(path, "id,material,laying,power,phases\nЩР-1,1,8,10000,3\n");
  QVERIFY(journal_->Open(path));
  QCOMPARE(Cell(0, kMaterial), QStringLiteral("Медь"));
  QCOMPARE(Cell(0, kLaying), QStringLiteral("Гр. прокладка в коробах, 7-9 кабелей"));
  QCOMPARE(Model().data(Model().index(0, kMaterial), Qt::EditRole).toString(), QStringLiteral("1"));
  // Three phases chosen in the file preset 380 V, as the tab does.
  QCOMPARE(Cell(0, kVoltage), QStringLiteral("380"));
  QCOMPARE(Model().data(Model().index(0, kVoltage), Qt::EditRole).toString(), QString());
  const auto colour = [&](int row, int column) {
    return Model().data(Model().index(row, column), Qt::ForegroundRole).value<QBrush>().color();
  };
  QCOMPARE(colour(0, kVoltage), QColor(0x70, 0x70, 0x70));
  QVERIFY(!Model().data(Model().index(0, kPower), Qt::ForegroundRole).isValid());
  QCOMPARE(Cell(0, kLength), QStringLiteral("100,00"));
  QVERIFY(Model().Paste(1, kId, QStringLiteral("ЩР-2\n")));
  QCOMPARE(Cell(1, kLength), QStringLiteral("100,00"));
  QCOMPARE(Cell(1, kSection), QStringLiteral("2,50"));
  // Copied, an empty cell stays empty: pasted, it is the tab's own again.
  QVERIFY(Model().Copied(0, kLength, 0, kVoltage).endsWith(QStringLiteral("\t3\t\n")));
}

// The id column takes its names whole; on a window too narrow for every
// column the results stay at its right edge, the inputs scrolling beneath.
void JournalWindowTest::resultsStayInViewOnANarrowWindow() {
  const QString path = folder_.filePath(QStringLiteral("wide.csv"));
  WriteFile(path, kTwoRows +
                      "ЩР-1 гр.3 Кондиционер,Медь,28,,16,\"0,85\",1,230,\"2,5\",30,"
                      "Один трёхжильный в трубе\n");
  QVERIFY(journal_->Open(path));
  QCOMPARE(Cell(2, kId), QStringLiteral("ЩР-1 гр.3 Кондиционер"));
  QVERIFY(Table().columnWidth(kId) >= Table().fontMetrics().horizontalAdvance(Cell(2, kId)));
  auto* kept = Table().findChild<QTableView*>(QStringLiteral("JournalKeptColumns"));
  QVERIFY(kept);
  journal_->resize(700, 400);
  QTRY_VERIFY(kept->isVisible());
  const QRect viewport = Table().viewport()->geometry();
  QCOMPARE(kept->geometry().right(), viewport.right());
  QVERIFY(kept->isColumnHidden(kLaying) && !kept->isColumnHidden(kSection));
  for (const int column : {kId, kLaying}) {
    Select(0, column);
    const QRect cell = Table().visualRect(Model().index(0, column));
    QVERIFY2(cell.right() < kept->geometry().left() - viewport.left() && cell.left() >= 0,
             qPrintable(QStringLiteral("column %1 at %2..%3, the results from %4")
                            .arg(column)
                            .arg(cell.left())
                            .arg(cell.right())
                            .arg(kept->geometry().left())));
  }
  journal_->resize(2400, 400);
  QTRY_VERIFY(!kept->isVisible());
}

// A paste that would take the journal past its rows is refused whole.
void JournalWindowTest::pasteThatDoesNotFitIsRefusedWhole() {
  std::vector<poteri::Circuit> rows(poteri::kMaxJournalCircuits - 10,
                                    Model().ShownJournal().Make(Model().ShownJournal().NewCells()));
  Model().Load(std::move(rows));
  QString lines;
  for (int i = 0; i < 20; ++i) lines += QStringLiteral("Л-%1\n").arg(i);
  const QString said = Answering(
      QStringLiteral("OK"), [&] { QVERIFY(!Model().Paste(Model().rowCount() - 1, kId, lines)); });
  QVERIFY2(said.contains(QStringLiteral("10000")), qPrintable(said));
  QCOMPARE(Model().rowCount(), static_cast<int>(poteri::kMaxJournalCircuits) - 10);
  QCOMPARE(Cell(Model().rowCount() - 1, kId), QString());
  // Copies of rows are refused alike, rather than cut.
  journal_->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(journal_));
  Table().selectAll();
  QVERIFY(!Answering(QStringLiteral("OK"), [&] {
             QTest::keyClick(&Table(), Qt::Key_D, Qt::ControlModifier);
           }).isEmpty());
  QCOMPARE(Model().rowCount(), static_cast<int>(poteri::kMaxJournalCircuits) - 10);
}

// A row whose line the file could not hold, 1 MiB, is refused where its
// text comes in: the journal never saves what it cannot open.
void JournalWindowTest::cellsTooLongForAFileAreRefused() {
  AddRow();
  const QString id(600000, u'x');
  QVERIFY(Model().Paste(0, kId, id));
  const QString said = Answering(
      QStringLiteral("OK"), [&] { QVERIFY(!Model().setData(Model().index(0, kId), id + id)); });
  QVERIFY2(said.contains(QStringLiteral("1 МиБ")) && said.size() < 400, qPrintable(said));
  QVERIFY(!Answering(QStringLiteral("OK"), [&] {
             QVERIFY(!Model().Paste(0, kId, id + id));
           }).isEmpty());
  QCOMPARE(Cell(0, kId), id);
  const QString path = folder_.filePath(QStringLiteral("long.csv"));
  QVERIFY(journal_->SaveTo(path));
  QVERIFY(journal_->Open(path));
  QCOMPARE(Cell(0, kId).size(), id.size());
}

void JournalWindowTest::phasesPresetTheVoltageInOneEdit() {
  const int row = AddRow();
  QVERIFY(Model().setData(Model().index(row, kPhases), QStringLiteral("3")));
  QCOMPARE(Cell(row, kVoltage), QStringLiteral("380"));
  // 1000 W over three phases at 380 V, cos φ 0,92: 1000 / (√3 · 380 · 0,92).
  QCOMPARE(Cell(row, kSection + 3), QStringLiteral("1,65146"));
  Model().UndoStack().undo();
  QCOMPARE(Cell(row, kPhases), QStringLiteral("1"));
  QCOMPARE(Cell(row, kVoltage), QStringLiteral("220"));
}

// A click on a heading sorts by it, ascending first, each column in its own
// order: numbers by value, texts in Russian order, empty cells last.
void JournalWindowTest::eachColumnSortsInItsOwnOrder() {
  const QStringList ids = {QStringLiteral("Жук"), QStringLiteral("ель"), QStringLiteral("Ёлка"),
                           QStringLiteral("Дом"), QString()};
  const QStringList lengths = {QStringLiteral("9"), QStringLiteral("100,5"), QString(),
                               QStringLiteral("10"), QStringLiteral("2.5")};
  for (int i = 0; i < ids.size(); ++i) {
    AddRow();
    QVERIFY(Model().setData(Model().index(i, kId), ids[i]));
    QVERIFY(Model().setData(Model().index(i, kLength), lengths[i]));
  }
  QHeaderView& header = *Table().horizontalHeader();
  const auto column = [&](int of) {
    QStringList cells;
    for (int row = 0; row < Model().rowCount(); ++row) cells << Cell(row, of);
    return cells;
  };
  const auto click = [&](int section) {
    QTest::mouseClick(header.viewport(), Qt::LeftButton, {},
                      QPoint(header.sectionViewportPosition(section) + 5, header.height() / 2));
  };
  click(kLength);
  // The empty length is the tab's own 100 m, and sorts as it.
  QCOMPARE(column(kLength), (QStringList{"2,5", "9", "10", "100,00", "100,5"}));
  QCOMPARE(header.sortIndicatorSection(), kLength);
  QCOMPARE(header.sortIndicatorOrder(), Qt::AscendingOrder);
  click(kId);
  // Ё as Е, then к before ь: not the order of the letters' codes.
  QCOMPARE(column(kId), (QStringList{"Дом", "Ёлка", "ель", "Жук", ""}));
  QCOMPARE(header.sortIndicatorOrder(), Qt::AscendingOrder);
  click(kLength);
  QCOMPARE(column(kLength), (QStringList{"100,5", "100,00", "10", "9", "2,5"}));
  QCOMPARE(header.sortIndicatorOrder(), Qt::DescendingOrder);
  // An edit after it leaves the rows in no order the arrow could show.
  QVERIFY(Model().setData(Model().index(0, kLength), QStringLiteral("1")));
  QCOMPARE(header.sortIndicatorSection(), -1);
}

// A write that fails when its last bytes go to the disk, as on a full disk,
// keeps the old file whole and the journal unsaved, and says so in a box.
void JournalWindowTest::fullDiskKeepsTheFileAndTheUnsavedMark() {
  const QString path = folder_.filePath(QStringLiteral("full.csv"));
  WriteFile(path, kTwoRows);
  QVERIFY(journal_->Open(path));
  for (int i = 0; i < 8; ++i) Model().DuplicateCircuits({0, 1});
  QVERIFY(journal_->isWindowModified());
  QString said;
  {
    // More than the old file, less than the file's buffer: only the flush
    // before the new file takes the old one's place fails.
    const FileSizeLimit full(static_cast<rlim_t>(kTwoRows.size()) + 100);
    said = Answering(QStringLiteral("OK"), [&] { QVERIFY(!journal_->SaveTo(path)); });
  }
  QVERIFY2(said.contains(QStringLiteral("Не удалось записать")), qPrintable(said));
  QCOMPARE(ReadFile(path), kTwoRows);
  QVERIFY(journal_->isWindowModified());
  QVERIFY(QDir(folder_.path()).entryList({QStringLiteral("full.csv.*")}).isEmpty());
  QVERIFY(journal_->SaveTo(path));
  QVERIFY(!journal_->isWindowModified());
}

void JournalWindowTest::fileChangedOnDiskIsNotOverwrittenUnasked() {
  const QString path = folder_.filePath(QStringLiteral("shared.csv"));
  WriteFile(path, kTwoRows);
  QVERIFY(journal_->Open(path));
  const QByteArray appended = kTwoRows + "ЩР-3,Медь,10,500,,,1,220,5,25,Открытая проводка\n";
  WriteFile(path, appended);
  QVERIFY(Model().setData(Model().index(0, kLength), QStringLiteral("50")));
  const QString said =
      Answering(QStringLiteral("Cancel"), [&] { QVERIFY(!journal_->SaveTo(path)); });
  QVERIFY2(said.contains(QStringLiteral("изменён на диске")), qPrintable(said));
  QCOMPARE(ReadFile(path), appended);
  QVERIFY(journal_->isWindowModified());
  // Opened again, the journal has the other program's row.
  Answering(QStringLiteral("Открыть заново"), [&] { QVERIFY(!journal_->SaveTo(path)); });
  QCOMPARE(Model().rowCount(), 3);
  QVERIFY(!journal_->isWindowModified());
  QVERIFY(Model().setData(Model().index(2, kLength), QStringLiteral("12")));
  QCOMPARE(Answering(QStringLiteral("OK"), [&] { QVERIFY(journal_->SaveTo(path)); }), QString());
}

// A device, a named pipe or a folder is never read as a journal, nor
// replaced by one; a named pipe does not hold the window up.
void JournalWindowTest::onlyRegularFilesAreOpenedAndSaved() {
  const QString pipe = folder_.filePath(QStringLiteral("pipe.csv"));
  QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  const QString zero = folder_.filePath(QStringLiteral("zero.csv"));
  QVERIFY(QFile::link(QStringLiteral("/dev/zero"), zero));
  for (const QString& path : {pipe, zero, folder_.path()}) {
    const QString said = Answering(QStringLiteral("OK"), [&] { QVERIFY(!journal_->Open(path)); });
    QVERIFY2(said.contains(QStringLiteral("не обычный файл")), qPrintable(said));
  }
  // A sparse file of more than a journal holds is refused before it is read.
  const QString sparse = folder_.filePath(QStringLiteral("sparse.csv"));
  QFile large(sparse);
  QVERIFY(large.open(QIODevice::WriteOnly) && large.resize(qint64(2) << 30));
  large.close();
  const QString huge = Answering(QStringLiteral("OK"), [&] { QVERIFY(!journal_->Open(sparse)); });
  QVERIFY2(huge.contains(QStringLiteral("больше 32 МиБ")), qPrintable(huge));
  AddRow();
  const QString said = Answering(QStringLiteral("OK"), [&] { QVERIFY(!journal_->SaveTo(pipe)); });
  QVERIFY2(said.contains(QStringLiteral("не обычный файл")), qPrintable(said));
  QVERIFY(QFileInfo(pipe).isFile() == false && QFileInfo::exists(pipe));
}

void JournalWindowTest::writableFileInAReadOnlyFolderIsSaved() {
  if (geteuid() == 0)
    QSKIP("root writes into any folder");
  const QString folder = folder_.filePath(QStringLiteral("locked"));
  QVERIFY(QDir().mkpath(folder));
  const QString path = folder + QStringLiteral("/lines.csv");
  WriteFile(path, kTwoRows);
  QVERIFY(journal_->Open(path));
  QVERIFY(Model().setData(Model().index(0, kLength), QStringLiteral("50")));
  chmod(QFile::encodeName(folder).constData(), 0555);
  const auto unlock = qScopeGuard([&] { chmod(QFile::encodeName(folder).constData(), 0755); });
  QVERIFY(journal_->SaveTo(path));
  QVERIFY(ReadFile(path).contains(",50,"));
}

// The toolkit's dialog takes a quote for the bound of a name: the journal is
// saved under no other name than the one typed.
void JournalWindowTest::quoteInANameToSaveAsIsRefused() {
  AddRow();
  QTimer dialogs;
  QObject::connect(&dialogs, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog)
      return;
    dialog->setDirectory(folder_.path());
    dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
        ->setText(QStringLiteral("a\"b.csv"));
    QMetaObject::invokeMethod(dialog, &QDialog::accept, Qt::QueuedConnection);
  });
  dialogs.start(10);
  const QString said = Answering(QStringLiteral("OK"), [&] {
    QTest::keyClick(&Table(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
  });
  QVERIFY2(said.contains(QStringLiteral("кавычка")), qPrintable(said));
  QVERIFY(QDir(folder_.path()).entryList({QStringLiteral("*b.csv")}).isEmpty());
  QVERIFY(journal_->isWindowModified());
}

// Rows a file did not give whole are shown as errors with their lines, and
// saved, once asked, with every cell they had.
void JournalWindowTest::malformedRowsAreSavedWithEveryCell() {
  const QString path = folder_.filePath(QStringLiteral("broken.csv"));
  WriteFile(path, "id,material,length,power,phases\nD,1,\"300\"x,5000,3\nE,1,10,100,1,7\n");
  const QString said = Answering(QStringLiteral("OK"), [&] { QVERIFY(journal_->Open(path)); });
  QVERIFY2(said.contains(QStringLiteral("Строка 2 файла")) &&
               said.contains(QStringLiteral("Строка 3 файла")),
           qPrintable(said));
  QVERIFY(Cell(0, Model().VerdictColumn()).startsWith(QStringLiteral("Ошибка. Строка 2 файла")));
  QCOMPARE(Cell(0, kSection), QString());
  QCOMPARE(Cell(0, kPower), QStringLiteral("5000"));
  QVERIFY(Model().setData(Model().index(1, kId), QStringLiteral("E2")));
  QCOMPARE(Answering(QStringLiteral("Cancel"), [&] { QVERIFY(!journal_->SaveTo(path)); })
               .contains(QStringLiteral("строка 2")),
           true);
  QVERIFY(Answering(QStringLiteral("Save"), [&] {
            QVERIFY(journal_->SaveTo(path));
          }).contains(QStringLiteral("не целиком")));
  const QByteArray saved = ReadFile(path);
  QVERIFY2(saved.contains("D,1,\"\"\"300\"\"x\",5000,,,3,"), saved.constData());
  // The row edited is whole now; its cell past the header went with the edit.
  QVERIFY2(saved.contains("\nE2,1,10,100,,,1,"), saved.constData());
}

void JournalWindowTest::windows1251FileIsSaid() {
  const QString path = folder_.filePath(QStringLiteral("cp1251.csv"));
  WriteFile(path, "id;material\n\xD9\xD0-1;\xCC\xE5\xE4\xFC\n");
  const QString said = Answering(QStringLiteral("OK"), [&] { QVERIFY(journal_->Open(path)); });
  QVERIFY2(said.contains(QStringLiteral("прочитан как Windows-1251")), qPrintable(said));
  QCOMPARE(Cell(0, kId), QStringLiteral("ЩР-1"));
}

// The main window's close asks the journal first: kept edits keep both
// windows open; the program ends once both are closed.
void JournalWindowTest::closingTheMainWindowAsksForTheJournal() {
  JournalWindow::Unsaved answer = JournalWindow::Unsaved::Cancel;
  journal_->SetAsker([&] { return answer; });
  AddRow();
  QVERIFY(!window_->close());
  QVERIFY(window_->isVisible());
  QVERIFY(journal_->isVisible());
  answer = JournalWindow::Unsaved::Discard;
  QVERIFY(window_->close());
  QVERIFY(!journal_->isVisible());
}

// Each menu and each of its items has a mnemonic of its own, for the
// keyboard; the keys that move rows are Alt and an arrow.
void JournalWindowTest::menusHaveMnemonics() {
  QStringList seen;
  for (QAction* menu : journal_->findChild<QMenuBar*>()->actions()) {
    QVERIFY2(menu->text().contains(u'&'), qPrintable(menu->text()));
    QSet<QChar> keys;
    for (QAction* item : menu->menu()->actions()) {
      if (item->isSeparator())
        continue;
      const qsizetype mark = item->text().indexOf(u'&');
      QVERIFY2(mark >= 0 && mark + 1 < item->text().size(), qPrintable(item->text()));
      const QChar key = item->text()[mark + 1].toLower();
      QVERIFY2(!keys.contains(key), qPrintable(item->text()));
      keys.insert(key);
      seen << item->shortcut().toString();
    }
  }
  QVERIFY(seen.contains(QStringLiteral("Alt+Up")) && seen.contains(QStringLiteral("Alt+Down")));
}

// The schedule's sheet, read back from the PDF with poppler's pdftotext.
void JournalWindowTest::sheetHoldsEveryCircuit() {
  AddRow();
  AddRow();
  QVERIFY(Model().setData(Model().index(0, kId), QStringLiteral("ЩР-7")));
  QVERIFY(Model().setData(Model().index(1, kLoss), QStringLiteral("150")));
  const QString path = folder_.filePath(QStringLiteral("journal.pdf"));
  QCOMPARE(journal_->SaveSheet(path, false), QString());
  QProcess text;
  text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
  QVERIFY(text.waitForFinished(60000));
  const QString page = QString::fromUtf8(text.readAllStandardOutput());
  QVERIFY2(page.contains(QStringLiteral("ЩР-7")), qPrintable(page));
  // The unnamed circuit is named by its row; a narrow column may wrap it.
  QVERIFY2(page.contains(QStringLiteral("строка")), qPrintable(page));
  QVERIFY2(page.contains(QStringLiteral("Выбрано")), qPrintable(page));
  QVERIFY2(page.contains(QStringLiteral("100%")), qPrintable(page));
}

// Supplies main() with a QApplication and runs the private slots, init() and cleanup() around each
// test. The moc file is included below because the Q_OBJECT class is defined in a .cpp.
QTEST_MAIN(JournalWindowTest)
#include "journal_window_test.moc"
