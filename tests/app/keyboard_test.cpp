// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <memory>

#include "app/look/slate_style.h"
#include "app/main_window.h"
#include "calc/tform2.h"
#include "form/recording_platform.h"

using poteri::TForm2;
using poteri::app::MainWindow;

namespace {

// Every widget of the page that the focus can be in.
QList<QWidget*> FocusStops(QWidget& page) {
  QList<QWidget*> stops;
  for (QWidget* widget : page.findChildren<QWidget*>()) {
    if (widget->focusPolicy() != Qt::NoFocus && widget->isEnabled() && widget->isVisible() &&
        !qobject_cast<QLineEdit*>(widget->parentWidget()) &&
        !qobject_cast<QComboBox*>(widget->parentWidget()))
      stops.append(widget);
  }
  return stops;
}

// What a widget shows a user: its text, its item, whether it is checked.
QString State(const QWidget& widget) {
  if (const auto* edit = qobject_cast<const QLineEdit*>(&widget))
    return edit->text();
  if (const auto* list = qobject_cast<const QComboBox*>(&widget))
    return list->currentText();
  if (const auto* button = qobject_cast<const QAbstractButton*>(&widget))
    return button->isChecked() ? QStringLiteral("checked") : QString();
  if (const auto* memo = qobject_cast<const QPlainTextEdit*>(&widget))
    return memo->toPlainText();
  return {};
}

}  // namespace

// The keys that turn the pages, and the focus they leave on the row of tabs.
class KeyboardTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void pageKeysWorkFromEveryField_data();
  void pageKeysWorkFromEveryField();
  void rowOfTabsShowsItsFocusOnceTheKeyboardIsUsed();

 private:
  QTabWidget& Pages() const { return window_->PageControl(); }

  poteri::app::SlateStyle style_;  // outlives the window that uses it
  poteri::RecordingPlatform platform_;
  std::unique_ptr<TForm2> form_;
  std::unique_ptr<MainWindow> window_;
};

void KeyboardTest::init() {
  form_ = std::make_unique<TForm2>();
  form_->SetPlatform(&platform_);
  window_ = std::make_unique<MainWindow>(*form_);
  window_->show();
  QVERIFY(QTest::qWaitForWindowActive(window_.get()));
  QTRY_VERIFY(!form_->PoteriDC.Text().empty());
}

void KeyboardTest::cleanup() {
  window_.reset();
  form_.reset();
  QVERIFY(platform_.boxes.empty());
}

void KeyboardTest::pageKeysWorkFromEveryField_data() {
  QTest::addColumn<int>("key");
  QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
  QTest::addColumn<int>("step");
  const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
  QTest::newRow("Ctrl+Tab") << int(Qt::Key_Tab) << ctrl << 1;
  QTest::newRow("Ctrl+Shift+Tab") << int(Qt::Key_Backtab) << (ctrl | Qt::ShiftModifier) << -1;
  QTest::newRow("Ctrl+PgDown") << int(Qt::Key_PageDown) << ctrl << 1;
  QTest::newRow("Ctrl+PgUp") << int(Qt::Key_PageUp) << ctrl << -1;
}

// From every field of every page, the drop-down lists included, the key
// turns the page, round at the ends, and leaves the field as it was.
void KeyboardTest::pageKeysWorkFromEveryField() {
  QFETCH(int, key);
  QFETCH(Qt::KeyboardModifiers, modifiers);
  QFETCH(int, step);
  for (int page = 0; page < Pages().count(); ++page) {
    Pages().setCurrentIndex(page);
    for (QWidget* field : FocusStops(*Pages().widget(page))) {
      Pages().setCurrentIndex(page);
      field->setFocus(Qt::TabFocusReason);
      QVERIFY(field->hasFocus());
      const QString before = State(*field);
      QTest::keyClick(field, Qt::Key(key), modifiers);
      const QByteArray where =
          field->objectName().toUtf8() + " " + field->metaObject()->className();
      QVERIFY2(Pages().currentIndex() == (page + step + 3) % 3, where.constData());
      QVERIFY2(State(*field) == before, where.constData());
      QVERIFY2(Pages().tabBar()->hasFocus(), where.constData());
    }
  }
}

// At start the row of tabs has the focus but shows none, as the window's
// pictures show it; a key typed there shows it round the chosen tab.
void KeyboardTest::rowOfTabsShowsItsFocusOnceTheKeyboardIsUsed() {
  QTabBar& tabs = *Pages().tabBar();
  tabs.setStyle(&style_);
  QVERIFY(tabs.hasFocus());
  const QImage focused = tabs.grab().toImage();
  window_->findChild<QLineEdit*>(QStringLiteral("DlinaDC"))->setFocus(Qt::MouseFocusReason);
  QVERIFY(!tabs.hasFocus());
  QCOMPARE(tabs.grab().toImage(), focused);

  tabs.setFocus(Qt::MouseFocusReason);
  QTest::keyClick(&tabs, Qt::Key_Right);
  QTest::keyClick(&tabs, Qt::Key_Left);
  QCOMPARE(Pages().currentIndex(), 0);
  const QImage shown = tabs.grab().toImage();
  QVERIFY(shown != focused);
  const QRect chosen = tabs.tabRect(0);
  for (int x = 0; x < shown.width(); ++x) {
    for (int y = 0; y < shown.height(); ++y) {
      if (shown.pixel(x, y) != focused.pixel(x, y))
        QVERIFY2(chosen.contains(x, y), "the focus is drawn on the chosen tab only");
    }
  }
}

QTEST_MAIN(KeyboardTest)

#include "keyboard_test.moc"
