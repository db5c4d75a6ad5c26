// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <memory>

#include "app/main_window.h"
#include "app/sheet_actions.h"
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

QStringList Texts(const QList<QAction*>& actions) {
  QStringList texts;
  for (const QAction* action : actions) texts << action->text();
  return texts;
}

}  // namespace

class SheetWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void everyTabOffersTheWorkingAndTheSheet_data();
  void everyTabOffersTheWorkingAndTheSheet();
  void workingShowsTheTabInFrontAfterAnEdit();
  void savingWritesTheSheetOfTheTabInFront();

 private:
  // The field's widget carries the field's name.
  QLineEdit& Edit(Member field) const {
    return *window_->findChild<QLineEdit*>(QString::fromStdString(poteri::NameOf(field)));
  }
  void ShowPage(int page) const { window_->PageControl().setCurrentIndex(page); }

  poteri::RecordingPlatform platform_;
  std::unique_ptr<TForm2> form_;
  std::unique_ptr<MainWindow> window_;
};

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

// Both entries sit in the page's menu and below the edit entries of a result
// field's, with keys that no field takes for itself.
void SheetWindowTest::everyTabOffersTheWorkingAndTheSheet() {
  QFETCH(int, page);
  QFETCH(Member, result);
  ShowPage(page);
  QWidget* sheet = window_->PageControl().widget(page);
  QCOMPARE(sheet->contextMenuPolicy(), Qt::ActionsContextMenu);
  QCOMPARE(Texts(sheet->actions()), QStringList({kWorking, kSave}));
  QCOMPARE(sheet->actions().at(0)->shortcut(), QKeySequence(Qt::Key_F9));
  QCOMPARE(sheet->actions().at(1)->shortcut(), QKeySequence(Qt::Key_F10));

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
  const QString text = dialog->findChild<QTextBrowser*>()->toPlainText();
  QVERIFY2(text.contains(QStringLiteral("Длина кабеля\n20\n")), qPrintable(text));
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
  QTimer::singleShot(0, this, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    QVERIFY(dialog);
    asked = dialog->windowTitle();
    dialog->selectFile(path);
    QMetaObject::invokeMethod(dialog, "accept");
  });
  QTest::keyClick(&Edit(&TForm2::KMoshnostAC), Qt::Key_F10);
  QCOMPARE(asked, QStringLiteral("Сохранить расчёт в PDF"));
  QFile file(path);
  QVERIFY(file.open(QIODevice::ReadOnly));
  QCOMPARE(file.read(5), QByteArray("%PDF-"));
  QVERIFY(file.size() > 10000);
  QFile::remove(path);
}

QTEST_MAIN(SheetWindowTest)

#include "sheet_window_test.moc"
