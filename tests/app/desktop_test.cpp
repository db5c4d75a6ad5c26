// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <memory>
#include <utility>
#include <vector>

#include "app/edit_menu.h"
#include "app/main_window.h"
#include "app/message_alerts.h"
#include "app/translations.h"
#include "calc/description.h"
#include "calc/messages.h"
#include "calc/tform2.h"

using poteri::Member;
using poteri::TForm2;
using poteri::app::MainWindow;

// Lets a pointer to a form field travel in a QVariant, which the test tables need for
// addColumn<Member> and QFETCH. The macro has to stand at global scope, ahead of its first use.
Q_DECLARE_METATYPE(Member)

namespace {

QString Q(const char* utf8) {
  return QString::fromUtf8(utf8);
}

// A separator contributes an empty string, so the expected lists mark it with QString().
QStringList Texts(const QMenu& menu) {
  QStringList texts;
  for (const QAction* action : menu.actions()) texts << action->text();
  return texts;
}

// The text must match in full, the ampersand of the mnemonic and any shortcut after a tab
// included; null when no action has it.
QAction* Action(const QMenu& menu, const QString& text) {
  for (QAction* action : menu.actions()) {
    if (action->text() == text)
      return action;
  }
  return nullptr;
}

}  // namespace

// What the window tells the desktop beyond its own texts: the toolkit's menus
// in Russian and the names a screen reader reads out.
class DesktopTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test runs this before each test function and each row of its data, so every case starts
  // from a fresh form and window and no typed text carries over.
  void init();
  void cleanup();

  void fieldsAreNamedByTheirCaptions_data();
  void fieldsAreNamedByTheirCaptions();
  void everyFieldWithACaptionHasAName();
  void listsAreLabelledByTheirCaptions();
  void radioGroupsAreNamedForWhatTheyChoose_data();
  void radioGroupsAreNamedForWhatTheyChoose();
  void memoAnnouncesEachMessage();
  void editMenuOffersWhatWorks_data();
  void editMenuOffersWhatWorks();
  void editMenuEditsReachTheForm();

 private:
  template <typename W>
  W* Find(const QString& name) const {
    return window_->findChild<W*>(name);
  }
  // The field's widget carries the field's name.
  template <typename W>
  W* Find(Member field) const {
    // Gives null when the named widget is missing or is not a W, so the type asked for is part of
    // the check.
    return Find<W>(QString::fromStdString(poteri::NameOf(field)));
  }
  // Reads the form, not the widget, so a match shows that an edit made in the window got through
  // to the calculation's side.
  QString TextOf(Member field) const { return QString::fromStdString(((*form_).*field).Text()); }

  // The window is built on a reference to the form, so the form is declared first: members are
  // destroyed in reverse, and the window goes before what it refers to.
  std::unique_ptr<TForm2> form_;
  std::unique_ptr<MainWindow> window_;
};

void DesktopTest::init() {
  form_ = std::make_unique<TForm2>();
  window_ = std::make_unique<MainWindow>(*form_);
  window_->show();
  QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  form_->Activate();
}

void DesktopTest::cleanup() {
  // Window first, for it refers to the form.
  window_.reset();
  form_.reset();
}

void DesktopTest::fieldsAreNamedByTheirCaptions_data() {
  QTest::addColumn<Member>("field");
  QTest::addColumn<QString>("name");
  QTest::newRow("text field") << &TForm2::DlinaDC << Q("Длина кабеля, м");
  // The capital Es is written as an escape because it looks just like a Latin C; a name with the
  // Latin letter would fail the comparison.
  QTest::newRow("caption with a Cyrillic Es")
      << &TForm2::TemperaturaAC << Q("Температура, °\u0421 (<200)");
  QTest::newRow("field set in from its row")
      << &TForm2::DopPoteriS << Q("Допустимые потери напряжения, %");
  QTest::newRow("drop-down list") << &TForm2::SposobS << Q("Способ прокладки кабеля");
  QTest::newRow("editable combo") << &TForm2::SechenieDC << Q("Сечение кабеля, мм²");
  QTest::newRow("result field") << &TForm2::RMoshnostAC << Q("Реактивная мощность, ВАр");
  QTest::newRow("first of two results on a row") << &TForm2::PoteriDC << Q("Потери напряжения, В");
  QTest::newRow("second of two results on a row")
      << &TForm2::PoteriPDC << Q("Потери напряжения, %");
  QTest::newRow("second result, caption a little lower")
      << &TForm2::PoteriPS << Q("Потери напряжения, %");
}

void DesktopTest::fieldsAreNamedByTheirCaptions() {
  QFETCH(Member, field);
  QFETCH(QString, name);
  auto* widget = Find<QWidget>(field);
  QVERIFY(widget);
  QCOMPARE(widget->accessibleName(), name);
  // An editable combo has a line edit inside it that is a widget of its own, so it must bear the
  // name too; a plain drop-down has none and is done after the first comparison.
  if (auto* combo = qobject_cast<QComboBox*>(widget); combo && combo->lineEdit())
    QCOMPARE(combo->lineEdit()->accessibleName(), name);
}

// Radio groups have no caption and memos none beside them; every other field
// has one.
void DesktopTest::everyFieldWithACaptionHasAName() {
  for (const poteri::Field* field : form_->Fields()) {
    auto* widget = Find<QWidget>(QString::fromStdString(field->Name()));
    // Also passes over fields with no widget of that name, as a cast of null gives null.
    if (!qobject_cast<QLineEdit*>(widget) && !qobject_cast<QComboBox*>(widget))
      continue;
    QVERIFY2(!widget->accessibleName().isEmpty(), field->Name().c_str());
  }
}

// The desktop names a list by its chosen item and takes the caption from the
// label that the list is the buddy of.
void DesktopTest::listsAreLabelledByTheirCaptions() {
  // The first element spells out its pair type, from which the list's type is deduced; the bare
  // braces after it are converted to that type.
  for (const auto& [label, list] : {std::pair<const char*, Member>{"Label13", &TForm2::MaterialDC},
                                    {"Label22", &TForm2::SechenieDC},
                                    {"Label7", &TForm2::SechenieAC},
                                    {"Label36", &TForm2::SposobS}}) {
    // Compares the two pointers, so the label must belong to this very list and not to another of
    // the same kind.
    QCOMPARE(Find<QLabel>(QString::fromLatin1(label))->buddy(), Find<QWidget>(list));
  }
}

void DesktopTest::radioGroupsAreNamedForWhatTheyChoose_data() {
  QTest::addColumn<Member>("group");
  QTest::addColumn<QString>("name");
  QTest::newRow("DC conductor") << &TForm2::SD << Q("Проводник задан");
  QTest::newRow("DC load") << &TForm2::MoshnostTokDC << Q("Нагрузка задана");
  QTest::newRow("AC load") << &TForm2::MoshnostTokAC << Q("Нагрузка задана");
  QTest::newRow("AC phases") << &TForm2::FazaAC << Q("Число фаз");
  QTest::newRow("selection load") << &TForm2::MoshnostTokS << Q("Нагрузка задана");
  QTest::newRow("selection phases") << &TForm2::FazaS << Q("Число фаз");
}

void DesktopTest::radioGroupsAreNamedForWhatTheyChoose() {
  QFETCH(Member, group);
  QFETCH(QString, name);
  QCOMPARE(Find<QGroupBox>(group)->accessibleName(), name);
}

// Each message the memo comes to show, the same one again included, is
// announced once the edit is done; a calculation that hides the memo
// announces nothing.
void DesktopTest::memoAnnouncesEachMessage() {
  window_->PageControl().setCurrentIndex(1);
  auto* memo = Find<QPlainTextEdit>(&TForm2::OshibkaAC);
  // All three memos go by the same name, whichever tab they are on.
  for (Member each : {&TForm2::OshibkaDC, &TForm2::OshibkaAC, &TForm2::OshibkaS})
    QCOMPARE(Find<QPlainTextEdit>(each)->accessibleName(), poteri::app::kMessageName);
  // Widgets are recorded in order of alerting and compared by identity, so the last check can tell
  // which memo spoke as well as how often.
  std::vector<const QObject*> alerts;
  window_->Alerts().OnAlert([&](const QWidget& alerted) { alerts.push_back(&alerted); });
  auto* powerFactor = Find<QLineEdit>(&TForm2::KMoshnostAC);
  // Puts the caret before the "0,92" in the field, so each 2 typed lands in front and makes the
  // factor larger.
  QTest::keyClick(powerFactor, Qt::Key_Home);
  const QString refused = QString::fromUtf8(poteri::messages::kPowerFactor);
  // "20,92", then "220,92": a power factor above 1, the same message twice.
  for (int typed = 1; typed <= 2; ++typed) {
    QTest::keyClicks(powerFactor, QStringLiteral("2"));
    QCOMPARE(memo->toPlainText(), refused);
    // The memo's text is there straight after the key, but the announcement waits for the event
    // loop; without this call the count would be taken too early.
    QCoreApplication::processEvents();
    QCOMPARE(alerts.size(), std::size_t(typed));
  }
  // From "220,92" back through "20,92" to "0,92". Events are processed after both keys and not
  // between them: the halfway value is still refused, and the final comparison allows no third
  // announcement.
  QTest::keyClick(powerFactor, Qt::Key_Backspace);
  QTest::keyClick(powerFactor, Qt::Key_Backspace);
  QCoreApplication::processEvents();
  QVERIFY(memo->isHidden());
  QCOMPARE(alerts, (std::vector<const QObject*>{memo, memo}));
}

void DesktopTest::editMenuOffersWhatWorks_data() {
  QTest::addColumn<Member>("field");
  QTest::addColumn<QStringList>("actions");
  // The key filter swallows Ctrl with any letter in the fields it guards.
  QTest::newRow("filtered text field")
      << &TForm2::NaprajenieDC << QStringList{Q("&Вырезать"), Q("&Копировать"), Q("В&ставить"),
                                              Q("Удалить"),   QString(),        Q("Выделить всё")};
  // A field that shows a result offers nothing that would change it. Its shortcuts follow a tab in
  // the action's text, whereas the filtered field above lists its actions without any.
  QTest::newRow("result field keeps its shortcuts")
      << &TForm2::PoteriDC
      << QStringList{Q("&Копировать\tCtrl+C"), QString(), Q("Выделить всё\tCtrl+A")};
}

void DesktopTest::editMenuOffersWhatWorks() {
  QFETCH(Member, field);
  QFETCH(QStringList, actions);
  auto* edit = Find<QLineEdit>(field);
  // The caller owns the menu it is given. The key filter is asked of the form's field, so the
  // expected shortcuts follow the field's real setting.
  const std::unique_ptr<QMenu> menu(
      poteri::app::MakeEditMenu(*edit, ((*form_).*field).HasKeyFilter()));
  QCOMPARE(Texts(*menu), actions);
}

// Follows paste, cut and delete from the menu into the form. The two currents checked agree with a
// load of 50 W: 50 / 24 = 2,08333 and, once the 4 is cut, 50 / 2 = 25.
void DesktopTest::editMenuEditsReachTheForm() {
  auto* voltage = Find<QLineEdit>(&TForm2::NaprajenieDC);
  QApplication::clipboard()->setText(QStringLiteral("24"));
  voltage->selectAll();
  std::unique_ptr<QMenu> menu(poteri::app::MakeEditMenu(*voltage, true));
  Action(*menu, Q("В&ставить"))->trigger();
  QCOMPARE(TextOf(&TForm2::NaprajenieDC), Q("24"));
  QCOMPARE(TextOf(&TForm2::TokDC), Q("2,08333"));

  // Selects one character from position 1, the "4" of "24".
  voltage->setSelection(1, 1);
  // Each menu is made after the selection it is to act on, as it would be when a user opens it;
  // reset then destroys the one before.
  menu.reset(poteri::app::MakeEditMenu(*voltage, true));
  Action(*menu, Q("&Вырезать"))->trigger();
  QCOMPARE(TextOf(&TForm2::NaprajenieDC), Q("2"));
  QCOMPARE(TextOf(&TForm2::TokDC), Q("25"));

  voltage->selectAll();
  menu.reset(poteri::app::MakeEditMenu(*voltage, true));
  Action(*menu, Q("Удалить"))->trigger();
  QCOMPARE(TextOf(&TForm2::NaprajenieDC), QString());
}

// Written out instead of using QTEST_MAIN so that the Russian texts are installed before any
// window or menu is made. If that fails the run goes on with a warning, and comparisons with
// Russian menu texts decide the outcome. The exit code is qExec's, which is zero when every test
// passes.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (!poteri::app::InstallRussianQtTexts(app))
    qWarning("the toolkit's Russian texts are not installed");
  DesktopTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "desktop_test.moc"
