// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAction>
#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "app/main_window.h"
#include "app/sheet/sheet_actions.h"
#include "app/sheet/sheet_folder.h"
#include "app/sheet/working_view.h"
#include "calc/description.h"
#include "calc/tform2.h"
#include "form/recording_platform.h"

using poteri::Member;
using poteri::TForm2;
using poteri::app::MainWindow;

Q_DECLARE_METATYPE(Member)

namespace {

const QString kWorking = QStringLiteral("Ход расчёта…");
const QString kSave = QStringLiteral("Сохранить расчёт в PDF…");
const QString kJournal = QStringLiteral("Журнал линий…");

QStringList Texts(const QList<QAction*>& actions) {
  QStringList texts;
  for (const QAction* action : actions) texts << action->text();
  return texts;
}

}  // namespace

class SheetWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void cleanup();
  void everyTabOffersTheWorkingAndTheSheet_data();
  void everyTabOffersTheWorkingAndTheSheet();
  void workingShowsTheTabInFrontAfterAnEdit();
  void savingWritesTheSheetOfTheTabInFront();
  void workingFollowsItsTab();
  void workingReadsAsTextAndTables();
  void sheetIsProposedByTabAndDayInTheFolderLastUsed();
  void keysGoBackToTheWindowAfterSaving_data();
  void keysGoBackToTheWindowAfterSaving();
  void workingOpensBesideTheMainWindow_data();
  void workingOpensBesideTheMainWindow();

 private:
  // The field's widget carries the field's name.
  QLineEdit& Edit(Member field) const {
    return *window_->findChild<QLineEdit*>(QString::fromStdString(poteri::NameOf(field)));
  }
  void ShowPage(int page) const { window_->PageControl().setCurrentIndex(page); }
  QString WorkingText() const {
    return window_->findChild<poteri::app::WorkingView*>(QStringLiteral("Working"))->PlainText();
  }
  // Presses F10 in the field, and hands the save dialog to act, which
  // accepts or rejects it.
  void SaveFrom(Member field, const std::function<void(QFileDialog&)>& act,
                const std::function<void(QDialog&)>& fill = {});

  poteri::RecordingPlatform platform_;
  std::unique_ptr<TForm2> form_;
  std::unique_ptr<MainWindow> window_;
};

// The folder a sheet was last saved to is kept in the test's own settings.
void SheetWindowTest::initTestCase() {
  QStandardPaths::setTestModeEnabled(true);
  QSettings(QStringLiteral("poteri"), QStringLiteral("poteri")).clear();
}

void SheetWindowTest::SaveFrom(Member field, const std::function<void(QFileDialog&)>& act,
                               const std::function<void(QDialog&)>& fill) {
  bool titled = false;
  bool asked = false;
  // The title block's form comes first, then the file dialog.
  QTimer step;
  connect(&step, &QTimer::timeout, this, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!titled && modal && modal->objectName() == QStringLiteral("TitleBlockDialog")) {
      titled = true;
      auto& form = static_cast<QDialog&>(*modal);
      if (fill)
        fill(form);
      form.accept();
    } else if (auto* dialog = qobject_cast<QFileDialog*>(modal); dialog && !asked) {
      asked = true;
      step.stop();
      act(*dialog);
    }
  });
  step.start(5);
  QTest::keyClick(&Edit(field), Qt::Key_F10);
  QVERIFY(titled);
  QVERIFY(asked);
}

void SheetWindowTest::init() {
  form_ = std::make_unique<TForm2>();
  form_->SetPlatform(&platform_);
  window_ = std::make_unique<MainWindow>(*form_);
  window_->show();
  QVERIFY(QTest::qWaitForWindowActive(window_.get()));
  QTRY_COMPARE(Edit(&TForm2::PoteriDC).text(), QStringLiteral("9,865"));
}

void SheetWindowTest::cleanup() {
  window_.reset();
  form_.reset();
  QVERIFY(!QApplication::activeModalWidget());
}

void SheetWindowTest::everyTabOffersTheWorkingAndTheSheet_data() {
  QTest::addColumn<int>("page");
  QTest::addColumn<Member>("result");
  QTest::newRow("DC") << 0 << &TForm2::NaprajenieNDC;
  QTest::newRow("AC") << 1 << &TForm2::RMoshnostAC;
  QTest::newRow("selection") << 2 << &TForm2::SechenieS;
}

// Both entries sit in the page's menu, the journal of lines after them, and
// below the edit entries of a result field's, with keys that no field takes
// for itself.
void SheetWindowTest::everyTabOffersTheWorkingAndTheSheet() {
  QFETCH(int, page);
  QFETCH(Member, result);
  ShowPage(page);
  QWidget* sheet = window_->PageControl().widget(page);
  QCOMPARE(sheet->contextMenuPolicy(), Qt::ActionsContextMenu);
  QCOMPARE(Texts(sheet->actions()), QStringList({kWorking, kSave, kJournal}));
  QCOMPARE(sheet->actions().at(0)->shortcut(), QKeySequence(Qt::Key_F9));
  QCOMPARE(sheet->actions().at(1)->shortcut(), QKeySequence(Qt::Key_F10));
  QCOMPARE(sheet->actions().at(2)->shortcut(), QKeySequence(Qt::Key_F11));

  QLineEdit* field = &Edit(result);
  emit field->customContextMenuRequested(QPoint(5, 5));
  QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  const QStringList texts = Texts(menu->actions());
  QCOMPARE(texts.mid(texts.size() - 2), QStringList({kWorking, kSave}));
  menu->close();
}

// F9 from a numeric field, whose key filter swallows Ctrl with letters,
// shows the working of the tab in front with the figures the window shows.
void SheetWindowTest::workingShowsTheTabInFrontAfterAnEdit() {
  ShowPage(2);
  QLineEdit& length = Edit(&TForm2::DlinaS);
  length.setFocus();
  length.selectAll();
  QTest::keyClicks(&length, QStringLiteral("20"));
  QCOMPARE(length.text(), QStringLiteral("20"));
  QTest::keyClick(&length, Qt::Key_F9);

  auto* dialog = window_->findChild<QDialog*>(QStringLiteral("WorkingDialog"));
  QVERIFY(dialog);
  QTRY_VERIFY(dialog->isVisible());
  QCOMPARE(dialog->windowTitle(), QStringLiteral("Ход расчёта — Подбор кабеля"));
  const QString text = WorkingText();
  QVERIFY2(text.contains(QStringLiteral("Длина кабеля\t20\t")), qPrintable(text));
  for (Member result : {&TForm2::SechenieS, &TForm2::PoteriS, &TForm2::PoteriPS,
                        &TForm2::NaprajenieNS, &TForm2::TokS}) {
    QVERIFY2(text.contains(Edit(result).text()), poteri::NameOf(result).c_str());
  }
  QVERIFY(text.contains(QStringLiteral("= 0,0172 · 20 / ")));
  QVERIFY(text.contains(QStringLiteral("выбрано")));
  QVERIFY(!text.contains(QStringLiteral("Потери напряжения (RaschetDC)")));
  dialog->close();
}

// F10 asks where to save and writes a PDF there.
void SheetWindowTest::savingWritesTheSheetOfTheTabInFront() {
  ShowPage(1);
  const QString path = QDir::temp().filePath(QStringLiteral("poteri_window_sheet.pdf"));
  QFile::remove(path);
  QString asked;
  SaveFrom(&TForm2::KMoshnostAC, [&](QFileDialog& dialog) {
    asked = dialog.windowTitle();
    dialog.selectFile(path);
    QMetaObject::invokeMethod(&dialog, "accept");
  });
  QCOMPARE(asked, QStringLiteral("Сохранить расчёт в PDF"));
  QFile file(path);
  QVERIFY(file.open(QIODevice::ReadOnly));
  QCOMPARE(file.read(5), QByteArray("%PDF-"));
  QVERIFY(file.size() > 10000);
  QFile::remove(path);
}

// The working shown stays that of the tab it was opened for, and shows each
// of its recalculations, a failed one with its error.
void SheetWindowTest::workingFollowsItsTab() {
  ShowPage(1);
  QLineEdit& length = Edit(&TForm2::DlinaAC);
  QTest::keyClick(&length, Qt::Key_F9);
  auto* dialog = window_->findChild<QDialog*>(QStringLiteral("WorkingDialog"));
  QTRY_VERIFY(dialog->isVisible());
  QVERIFY(WorkingText().contains(QStringLiteral("Длина кабеля\t100,00\t")));

  length.selectAll();
  QTest::keyClicks(&length, QStringLiteral("20"));
  QTRY_VERIFY2(WorkingText().contains(QStringLiteral("Длина кабеля\t20\t")),
               qPrintable(WorkingText()));
  QTest::keyClicks(&length, QStringLiteral("="));
  platform_.boxes.clear();
  QTRY_VERIFY(
      WorkingText().contains(QStringLiteral("Ошибка. Поле «Длина кабеля, м»: «20=» — не число.")));
  QVERIFY(WorkingText().contains(QStringLiteral("Сообщение программы: '20=' is not a valid")));

  ShowPage(0);
  QTest::keyClicks(&Edit(&TForm2::DlinaDC), QStringLiteral("5"));
  QCoreApplication::processEvents();
  QCOMPARE(dialog->windowTitle(), QStringLiteral("Ход расчёта — Переменный ток"));
  QVERIFY(WorkingText().contains(QStringLiteral("20=")));
  dialog->close();
}

// A screen reader meets the working's headings as texts and its tables as
// tables, each named by the heading above it, its head row as column heads.
void SheetWindowTest::workingReadsAsTextAndTables() {
  QTest::keyClick(&Edit(&TForm2::DlinaDC), Qt::Key_F9);
  auto* view = window_->findChild<poteri::app::WorkingView*>(QStringLiteral("Working"));
  QTRY_VERIFY(view && view->isVisible());
  QCOMPARE(view->accessibleName(), QStringLiteral("Ход расчёта — Постоянный ток"));
  const auto tables = view->findChildren<QTableWidget*>();
  QVERIFY(tables.size() >= 3);
  const QTableWidget& inputs = *tables.front();
  QCOMPARE(inputs.accessibleName(), QStringLiteral("Исходные данные"));
  QCOMPARE(inputs.horizontalHeaderItem(1)->text(), QStringLiteral("Значение"));
  QCOMPARE(inputs.item(1, 0)->text(), QStringLiteral("Длина кабеля"));
  QCOMPARE(inputs.item(1, 1)->text(), QStringLiteral("100,00"));
  QCOMPARE(inputs.item(1, 2)->text(), QStringLiteral("м"));
  QStringList headings;
  for (const QLabel* label : view->findChildren<QLabel*>()) {
    if (label->font().bold())
      headings << label->text();
  }
  QVERIFY2(headings.contains(QStringLiteral("Ход расчёта")), qPrintable(headings.join(u'|')));
  QVERIFY(view->PlainText().contains(QStringLiteral("Величина\tЗначение\tЕд. изм.\n")));
}

// The dialog proposes a file named for the tab and the day, first in the
// documents folder, then in the folder last saved to.
void SheetWindowTest::sheetIsProposedByTabAndDayInTheFolderLastUsed() {
  const QString day = QDate::currentDate().toString(Qt::ISODate);
  QTemporaryDir folder;
  QString proposed;
  ShowPage(1);
  SaveFrom(&TForm2::KMoshnostAC, [&](QFileDialog& dialog) {
    proposed = dialog.selectedFiles().value(0);
    dialog.selectFile(folder.filePath(QStringLiteral("линия.pdf")));
    QMetaObject::invokeMethod(&dialog, "accept");
  });
  QCOMPARE(QFileInfo(proposed).fileName(), QStringLiteral("Переменный ток %1.pdf").arg(day));
  QVERIFY(QFile::exists(folder.filePath(QStringLiteral("линия.pdf"))));
  QTRY_VERIFY(window_->isActiveWindow());

  ShowPage(2);
  SaveFrom(&TForm2::DlinaS, [&](QFileDialog& dialog) {
    proposed = dialog.selectedFiles().value(0);
    dialog.reject();
  });
  QCOMPARE(proposed, folder.filePath(QStringLiteral("Подбор кабеля %1.pdf").arg(day)));
  QCOMPARE(poteri::app::ProposedSheetPath(QStringLiteral("Постоянный ток"), QDate(2026, 12, 16)),
           folder.filePath(QStringLiteral("Постоянный ток 2026-12-16.pdf")));
}

void SheetWindowTest::keysGoBackToTheWindowAfterSaving_data() {
  QTest::addColumn<QString>("existing");  // the file's content before, if any
  QTest::addColumn<bool>("accept");
  QTest::newRow("saved") << QString() << true;
  QTest::newRow("replaced after the question") << QStringLiteral("an earlier sheet") << true;
  QTest::newRow("cancelled") << QString() << false;
}

// However the dialog ends, its own question about replacing a file
// included, the window is active again, so the next key reaches its field.
void SheetWindowTest::keysGoBackToTheWindowAfterSaving() {
  QFETCH(QString, existing);
  QFETCH(bool, accept);
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("sheet.pdf"));
  if (!existing.isEmpty()) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(existing.toUtf8());
  }
  // The question whether to replace the file is answered "yes".
  QTimer answer;
  connect(&answer, &QTimer::timeout, this, [] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
      box->button(QMessageBox::Yes)->click();
  });
  answer.start(10);
  QLineEdit& length = Edit(&TForm2::DlinaDC);
  length.setFocus();
  SaveFrom(&TForm2::DlinaDC, [&](QFileDialog& dialog) {
    dialog.selectFile(path);
    QMetaObject::invokeMethod(&dialog, accept ? "accept" : "reject", Qt::QueuedConnection);
  });
  QFile file(path);
  QCOMPARE(file.open(QIODevice::ReadOnly), accept || !existing.isEmpty());
  if (accept)
    QCOMPARE(file.read(5), QByteArray("%PDF-"));
  QTRY_VERIFY(window_->isActiveWindow());
  QCOMPARE(QApplication::focusWidget(), &length);
}

// Frames in pixels: the main window 550 × 580, the working 656 × 624.
void SheetWindowTest::workingOpensBesideTheMainWindow_data() {
  QTest::addColumn<QRect>("main");
  QTest::addColumn<QRect>("screen");
  QTest::addColumn<QRect>("working");
  QTest::newRow("RightWhereThereIsRoom")
      << QRect(685, 250, 550, 580) << QRect(0, 0, 1920, 1080) << QRect(1235, 250, 656, 624);
  QTest::newRow("LeftWhenTheRightHasNone")
      << QRect(1300, 100, 550, 580) << QRect(0, 0, 1920, 1080) << QRect(644, 100, 656, 624);
  // At 1024 × 768 neither side has room: against the right edge, kept on the
  // screen from the top of the main window down.
  QTest::newRow("AgainstAnEdgeOnANarrowScreen")
      << QRect(237, 94, 550, 580) << QRect(0, 0, 1024, 768) << QRect(368, 94, 656, 624);
  QTest::newRow("UpOnAScreenTooLow")
      << QRect(685, 600, 550, 580) << QRect(0, 0, 1920, 1080) << QRect(1235, 456, 656, 624);
}

void SheetWindowTest::workingOpensBesideTheMainWindow() {
  QFETCH(QRect, main);
  QFETCH(QRect, screen);
  QFETCH(QRect, working);
  QCOMPARE(poteri::app::PlaceBeside(main, QSize(656, 624), screen), working);
}

QTEST_MAIN(SheetWindowTest)

#include "sheet_window_test.moc"
