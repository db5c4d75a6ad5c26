// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/stale_marks.h"

#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/main_window.h"
#include "calc/tabs.h"
#include "calc/tform2.h"
#include "form/recording_platform.h"

using poteri::Member;
using poteri::TForm2;
using poteri::app::kNotCurrent;
using poteri::app::MainWindow;

Q_DECLARE_METATYPE(Member)

namespace {

// The result fields of the tab on the page, as the tab describes them.
std::vector<Member> Results(int page) {
  const poteri::Tab& tab = poteri::Tabs()[page];
  std::vector<Member> results;
  for (Member field : tab.fields) {
    if (poteri::RoleOf(tab, field) == poteri::Role::Result)
      results.push_back(field);
  }
  return results;
}

}  // namespace

// Results that an error kept from being recomputed are drawn as not current,
// on their own tab only, until that tab's next complete recalculation.
class StaleMarksTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void errorMarksTheTabsResultsUntilItRecalculates_data();
  void errorMarksTheTabsResultsUntilItRecalculates();
  void pageMadeLaterShowsItsMarks();

 private:
  QLineEdit& Edit(const QWidget& window, Member field) const {
    return *window.findChild<QLineEdit*>(QString::fromStdString(poteri::NameOf(field)));
  }
  // Marked: greyed as a disabled field's text, with the reason in the
  // tooltip and for a screen reader; unmarked: as the window draws any field.
  void CheckMarked(const QWidget& window, int page, bool marked) const;

  poteri::RecordingPlatform platform_;
  std::unique_ptr<TForm2> form_;
  std::unique_ptr<MainWindow> window_;
};

void StaleMarksTest::init() {
  form_ = std::make_unique<TForm2>();
  form_->SetPlatform(&platform_);
  window_ = std::make_unique<MainWindow>(*form_);
  window_->show();
  QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  QTRY_COMPARE(Edit(*window_, &TForm2::PoteriDC).text(), QStringLiteral("9,865"));
}

void StaleMarksTest::cleanup() {
  window_.reset();
  form_.reset();
  platform_.boxes.clear();
}

void StaleMarksTest::CheckMarked(const QWidget& window, int page, bool marked) const {
  const QColor usual = Edit(window, &TForm2::DlinaDC).palette().color(QPalette::Text);
  for (Member field : Results(page)) {
    const QLineEdit& result = Edit(window, field);
    const char* name = poteri::NameOf(field).c_str();
    QCOMPARE(result.toolTip(), marked ? kNotCurrent : QString());
    QCOMPARE(result.accessibleDescription(), marked ? kNotCurrent : QString());
    const QColor text = result.palette().color(QPalette::Text);
    if (marked) {
      QVERIFY2(text == result.palette().color(QPalette::Disabled, QPalette::Text), name);
      QVERIFY2(text != usual, name);
    } else {
      QVERIFY2(text == usual, name);
    }
  }
}

void StaleMarksTest::errorMarksTheTabsResultsUntilItRecalculates_data() {
  QTest::addColumn<int>("page");
  QTest::addColumn<Member>("input");
  QTest::newRow("DC") << 0 << &TForm2::NaprajenieDC;
  QTest::newRow("AC") << 1 << &TForm2::KMoshnostAC;
  QTest::newRow("selection") << 2 << &TForm2::DopPoteriS;
}

// "=" passes the key filter and makes any number a failure; taking it back
// recalculates the tab as it was.
void StaleMarksTest::errorMarksTheTabsResultsUntilItRecalculates() {
  QFETCH(int, page);
  QFETCH(Member, input);
  window_->PageControl().setCurrentIndex(page);
  std::vector<QString> figures;
  for (Member field : Results(page)) figures.push_back(Edit(*window_, field).text());
  QLineEdit& edit = Edit(*window_, input);
  QTest::keyClick(&edit, Qt::Key_End);
  QTest::keyClicks(&edit, QStringLiteral("="));
  QVERIFY(!std::exchange(platform_.boxes, {}).empty());

  CheckMarked(*window_, page, true);
  for (std::size_t i = 0; i < figures.size(); ++i)
    QCOMPARE(Edit(*window_, Results(page)[i]).text(), figures[i]);
  for (int other = 0; other < 3; ++other) {
    if (other != page)
      CheckMarked(*window_, other, false);
  }

  QTest::keyClick(&edit, Qt::Key_Backspace);
  QVERIFY(platform_.boxes.empty());
  CheckMarked(*window_, page, false);
}

// A page made on its first showing shows the marks its tab had by then.
void StaleMarksTest::pageMadeLaterShowsItsMarks() {
  TForm2 form;
  form.SetPlatform(&platform_);
  MainWindow later(form, MainWindow::PageBuilding::WhenFirstShown);
  later.show();
  QVERIFY(QTest::qWaitForWindowExposed(&later));
  QTRY_VERIFY(!form.PoteriAC.Text().empty());
  form.EditText(form.KMoshnostAC, "0,9=");
  QVERIFY(!std::exchange(platform_.boxes, {}).empty());
  later.PageControl().setCurrentIndex(1);
  CheckMarked(later, 1, true);
  CheckMarked(later, 0, false);
}

QTEST_MAIN(StaleMarksTest)

#include "stale_marks_test.moc"
