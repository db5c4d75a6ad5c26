// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/journal/journal_window.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "app/journal/journal_files.h"
#include "app/journal/journal_model.h"
#include "app/main_window.h"
#include "calc/tform2.h"
#include "form/recording_platform.h"
#include "schedule/csv.h"

using poteri::app::JournalModel;
using poteri::app::JournalWindow;

namespace {

// The journal's input columns that the tests edit.
constexpr int kId = 0;
constexpr int kLength = 2;
constexpr int kPower = 3;
constexpr int kLoss = 8;
constexpr int kLaying = 10;
// The first computed column: the section.
constexpr int kSection = 11;

}  // namespace

class JournalWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void cleanup();
  void modelStandsTheItemModelTester();
  void typedNumberIsTheTabFieldsText();
  void listCellIsChosenFromTheFieldsItems();
  void everyEditIsUndoneAndRedone();
  void rowComesFromTheTab();
  void rowsCopiedArePastedAsNewRows();
  void savedFileGivesTheCommandLineTheSameFigures();
  void closingWithUnsavedEditsAsks();
  void recoveryCopyHoldsTheLastEdit();
  void sheetHoldsEveryCircuit();

 private:
  JournalModel& Model() const { return journal_->Model(); }
  QTableView& Table() const { return journal_->Table(); }
  QString Cell(int row, int column) const {
    return Model().data(Model().index(row, column), Qt::DisplayRole).toString();
  }
  // Adds the start-up circuit with Ctrl+Insert, and gives its row.
  int AddRow() const {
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
};

// Settings and the recovery copy stay in the test's own folders.
void JournalWindowTest::initTestCase() {
  QStandardPaths::setTestModeEnabled(true);
  QSettings(QStringLiteral("poteri"), QStringLiteral("poteri")).clear();
  QVERIFY(folder_.isValid());
}

void JournalWindowTest::init() {
  poteri::app::DiscardRecovery();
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
  journal_->close();
  window_.reset();
  poteri::app::DiscardRecovery();
}

void JournalWindowTest::modelStandsTheItemModelTester() {
  QAbstractItemModelTester tester(&Model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
  for (int i = 0; i < 3; ++i) AddRow();
  QVERIFY(Model().setData(Model().index(1, kLoss), QStringLiteral("150")));
  QVERIFY(Model().setData(Model().index(2, kPower), QStringLiteral("500")));
  Model().sort(kPower, Qt::AscendingOrder);
  Model().DuplicateCircuits({0, 2});
  QVERIFY(Model().MoveCircuit(0, 1));
  Model().RemoveCircuits({1, 3});
  while (Model().UndoStack().canUndo()) Model().UndoStack().undo();
  QCOMPARE(Model().rowCount(), 0);
}

// The cell types through the tab's key filter: a letter is swallowed, the
// comma kept, and the row is computed with the text the field would hold.
void JournalWindowTest::typedNumberIsTheTabFieldsText() {
  const int row = AddRow();
  Select(row, kLength);
  QTest::keyClick(&Table(), Qt::Key_2);
  QWidget* editor = QApplication::focusWidget();
  QVERIFY(qobject_cast<QLineEdit*>(editor));
  QTest::keyClicks(editor, QStringLiteral("x0,5"));
  QTest::keyClick(editor, Qt::Key_Return);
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
  QTest::keyClick(combo, Qt::Key_Down);
  QTest::keyClick(combo, Qt::Key_Return);
  QTRY_COMPARE(Cell(row, kLaying), QStringLiteral("Два одножильных в трубе"));
}

void JournalWindowTest::everyEditIsUndoneAndRedone() {
  const int row = AddRow();
  QVERIFY(Model().setData(Model().index(row, kLoss), QStringLiteral("150")));
  QCOMPARE(Cell(row, kSection), QString());
  QTest::keyClick(&Table(), Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(Cell(row, kLoss), QStringLiteral("5"));
  QCOMPARE(Cell(row, kSection), QStringLiteral("2,50"));
  QTest::keyClick(&Table(), Qt::Key_Y, Qt::ControlModifier);
  QCOMPARE(Cell(row, kLoss), QStringLiteral("150"));
  QCOMPARE(Cell(row, kSection), QString());
  // A removed row comes back where it was.
  AddRow();
  QVERIFY(Model().setData(Model().index(1, kId), QStringLiteral("ЩР-2")));
  Select(0, kId);
  QTest::keyClick(&Table(), Qt::Key_Delete, Qt::ControlModifier);
  QCOMPARE(Model().rowCount(), 1);
  QCOMPARE(Cell(0, kId), QStringLiteral("ЩР-2"));
  QTest::keyClick(&Table(), Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(Model().rowCount(), 2);
  QCOMPARE(Cell(0, kLoss), QStringLiteral("150"));
  QCOMPARE(Cell(1, kId), QStringLiteral("ЩР-2"));
}

void JournalWindowTest::rowComesFromTheTab() {
  form_->Activate();
  form_->ChooseItem(form_->SposobS, 5);
  form_->EditText(form_->MoshnostS, "2500");
  QTest::keyClick(&Table(), Qt::Key_T, Qt::ControlModifier);
  QCOMPARE(Model().rowCount(), 1);
  QCOMPARE(Cell(0, kPower), QStringLiteral("2500"));
  QCOMPARE(Cell(0, kLaying), QStringLiteral("Один трёхжильный в трубе"));
  QCOMPARE(Cell(0, kSection), QString::fromStdString(form_->SechenieS.Text()));
}

void JournalWindowTest::rowsCopiedArePastedAsNewRows() {
  AddRow();
  QVERIFY(Model().setData(Model().index(0, kId), QStringLiteral("ЩР-1")));
  Table().selectRow(0);
  QTest::keyClick(&Table(), Qt::Key_C, Qt::ControlModifier);
  QVERIFY(QApplication::clipboard()->text().startsWith(QStringLiteral("ЩР-1\tМедь\t100,00\t")));
  AddRow();
  Select(1, kId);
  QTest::keyClick(&Table(), Qt::Key_V, Qt::ControlModifier);
  QTest::keyClick(&Table(), Qt::Key_V, Qt::ControlModifier);
  QCOMPARE(Model().rowCount(), 2);
  QCOMPARE(Cell(1, kId), QStringLiteral("ЩР-1"));
  Select(2, kId);
  QCOMPARE(Model().rowCount(), 2);
  // Pasting past the last row adds rows; one undo takes the paste back.
  Model().Paste(2, kId, QApplication::clipboard()->text());
  QCOMPARE(Model().rowCount(), 3);
  QCOMPARE(Cell(2, kSection), QStringLiteral("2,50"));
  Model().UndoStack().undo();
  QCOMPARE(Model().rowCount(), 2);
}

// The file the window saves is a schedule the command line computes to the
// same figures the journal shows.
void JournalWindowTest::savedFileGivesTheCommandLineTheSameFigures() {
  const QStringList loads = {QStringLiteral("1800"), QStringLiteral("45000"),
                             QStringLiteral("500000")};
  for (const QString& load : loads) {
    const int row = AddRow();
    QVERIFY(Model().setData(Model().index(row, kPower), load));
    QVERIFY(Model().setData(Model().index(row, kLength), QStringLiteral("32,5")));
  }
  const QString path = folder_.filePath(QStringLiteral("lines.csv"));
  QVERIFY(journal_->SaveTo(path));
  QVERIFY(!journal_->isWindowModified());
  QProcess program;
  program.start(QStringLiteral(POTERI_EXECUTABLE), {"select", "--csv", path});
  QVERIFY(program.waitForFinished(60000));
  const QByteArray answer = program.readAllStandardOutput();
  const std::vector<poteri::CsvRecord> records =
      poteri::ReadCsv(std::string_view(answer.constData(), answer.size()));
  QCOMPARE(records.size(), std::size_t(4));
  const std::vector<std::string>& header = records[0].fields;
  const auto at = [&](const char* name) {
    return std::find(header.begin(), header.end(), name) - header.begin();
  };
  for (int row = 0; row < 3; ++row) {
    const std::vector<std::string>& fields = records[row + 1].fields;
    QCOMPARE(QString::fromStdString(fields[at("section")]), Cell(row, kSection));
    QCOMPARE(QString::fromStdString(fields[at("lossVolts")]), Cell(row, kSection + 1));
    QCOMPARE(QString::fromStdString(fields[at("lossPercent")]), Cell(row, kSection + 2));
  }
  QCOMPARE(Cell(2, kSection), QString());
}

void JournalWindowTest::closingWithUnsavedEditsAsks() {
  int asked = 0;
  JournalWindow::Unsaved answer = JournalWindow::Unsaved::Cancel;
  journal_->SetAsker([&] {
    ++asked;
    return answer;
  });
  QVERIFY(journal_->close());
  QCOMPARE(asked, 0);
  journal_->show();
  QVERIFY(QTest::qWaitForWindowActive(journal_));
  AddRow();
  QVERIFY(journal_->isWindowModified());
  QVERIFY(journal_->windowTitle().contains(QStringLiteral("Журнал линий")));
  QVERIFY(!journal_->close());
  QCOMPARE(asked, 1);
  QVERIFY(journal_->isVisible());
  QCOMPARE(Model().rowCount(), 1);
  answer = JournalWindow::Unsaved::Discard;
  QVERIFY(journal_->close());
  QCOMPARE(asked, 2);
}

// The copy is written as each edit is made: a process killed right after
// leaves it behind, and the next session takes it back, unsaved.
void JournalWindowTest::recoveryCopyHoldsTheLastEdit() {
  const QString path = folder_.filePath(QStringLiteral("kept.csv"));
  AddRow();
  QVERIFY(journal_->SaveTo(path));
  QVERIFY(!poteri::app::FindRecovery(Model().ShownJournal()));
  QVERIFY(Model().setData(Model().index(0, kId), QStringLiteral("ЩР-3")));
  std::optional<poteri::app::Recovery> left = poteri::app::FindRecovery(Model().ShownJournal());
  QVERIFY(left);
  QCOMPARE(left->original, path);
  QCOMPARE(left->circuits.size(), std::size_t(1));
  QCOMPARE(QString::fromStdString(left->circuits[0].cells[kId]), QStringLiteral("ЩР-3"));

  poteri::TForm2 form;
  JournalWindow next(form);
  next.Recover(left->original, QStringLiteral("Восстановление"));
  QCOMPARE(next.Model().rowCount(), 1);
  QCOMPARE(next.Model().data(next.Model().index(0, kId)).toString(), QStringLiteral("ЩР-3"));
  QCOMPARE(next.FilePath(), path);
  QVERIFY(next.isWindowModified());
  next.SetAsker([] { return JournalWindow::Unsaved::Discard; });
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

QTEST_MAIN(JournalWindowTest)
#include "journal_window_test.moc"
