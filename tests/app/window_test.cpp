// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/look/appearance.h"
#include "app/main_window.h"
#include "app/qt_platform.h"
#include "calc/description.h"
#include "calc/tform2.h"
#include "form/recording_platform.h"

using poteri::Member;
using poteri::TForm2;
using poteri::app::MainWindow;

Q_DECLARE_METATYPE(Member)

namespace {

using poteri::RecordingPlatform;

// What a message box showed before it was closed.
struct ShownBox {
  QString title;
  QString text;
  QMessageBox::Icon icon;
  QMessageBox::StandardButtons buttons;
};

// Closes every message box as soon as it is shown, with its OK button, and
// keeps what it showed.
class BoxCloser : public QObject {
 public:
  BoxCloser() {
    connect(&timer_, &QTimer::timeout, this, &BoxCloser::CloseShownBox);
    timer_.start(10);
  }

  std::vector<ShownBox> boxes;

 private:
  void CloseShownBox() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible())
      return;
    boxes.push_back({box->windowTitle(), box->text(), box->icon(), box->standardButtons()});
    box->button(QMessageBox::Ok)->click();
  }

  QTimer timer_;
};

QString Q(const char* utf8) {
  return QString::fromUtf8(utf8);
}

// The field's widget carries the field's name.
QString WidgetName(Member field) {
  return QString::fromStdString(poteri::NameOf(field));
}

// Types each character as a key of a layout that has it, the key code being
// the character's capital as the X11 keyboard reports it.
void TypeText(QWidget& widget, const QString& text) {
  for (const QChar c : text) {
    QTest::sendKeyEvent(QTest::Click, &widget, Qt::Key(c.toUpper().unicode()), QString(c),
                        Qt::NoModifier);
  }
}

}  // namespace

class WindowTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void opensCalculatedWithDcTabInFront();
  void activatesOnlyOnce();
  void frameIsAFixedDialog();
  void fieldsSitWhereTheLayoutPutsThem_data();
  void fieldsSitWhereTheLayoutPutsThem();
  void temperatureCaptionsUseCyrillicEs();
  void typedPowerRunsTheAcCascade();
  void keyFilter_data();
  void keyFilter();
  void pasteShortcutIsSwallowedButMenuPasteIsNot();
  void sectionComboCompletesInline();
  void listChoice_data();
  void listChoice();
  void radioClickPresetsVoltage();
  void errorBoxesShowTheFailedText();
  void creditLineOpensTheMakersPage();
  void editingInPlace_data();
  void editingInPlace();
  void altAndAltGrCharactersMeetTheKeyFilter();
  void longPasteIsKeptWhole();
  void controlCharactersPastedAreShownWrittenOut();
  void emojiDoesNotShiftLaterTyping();
  void sectionCompletionOnlyAtTheEnd();
  void typingIntoAnOpenList_data();
  void typingIntoAnOpenList();
  void escapeClosesAListShowingTheFormsItem();
  void longFigureShownFromItsStart();
  void unknownStyleIsReported();
  void pageMadeWhenFirstShownLooksTheSame_data();
  void pageMadeWhenFirstShownLooksTheSame();
  void pageMadeWhenFirstShownTakesInput();
  void applicationTitle_data();
  void applicationTitle();
  void comboMatchingItsTextChoosesNothing();
  void listSearchTakesBackspaceAndEscape_data();
  void listSearchTakesBackspaceAndEscape();

 private:
  // A page or a caption, by the widget's name.
  template <typename W>
  W* Find(const char* name) const {
    return window_->findChild<W*>(QString::fromLatin1(name));
  }
  template <typename W>
  W* Find(Member field) const {
    return window_->findChild<W*>(WidgetName(field));
  }
  QString TextOf(Member field) const { return QString::fromStdString(((*form_).*field).Text()); }
  void ShowPage(const char* page);
  void CheckAgree(Member field, QLineEdit& edit);
  QWidget& OpenList(Member list);
  std::unique_ptr<MainWindow> ShownWithPagesMadeLater(TForm2& form);

  RecordingPlatform platform_;
  std::unique_ptr<TForm2> form_;
  std::unique_ptr<MainWindow> window_;
  int activations_ = 0;
};

void WindowTest::init() {
  form_ = std::make_unique<TForm2>();
  form_->SetPlatform(&platform_);
  activations_ = 0;
  form_->OnActivate([this](poteri::Object* sender) {
    ++activations_;
    form_->FormActivate(sender);
  });
  window_ = std::make_unique<MainWindow>(*form_);
  window_->show();
  QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  QTRY_COMPARE(activations_, 1);
}

// Every error box a test did not take out of the recorder is a failure, and
// no modal box may be left open.
void WindowTest::cleanup() {
  const std::vector<std::string> unexpected = std::exchange(platform_.boxes, {});
  window_.reset();
  form_.reset();
  platform_.openedUrls.clear();
  QVERIFY2(unexpected.empty(), unexpected.empty() ? "" : unexpected.front().c_str());
  QVERIFY(!QApplication::activeModalWidget());
}

void WindowTest::ShowPage(const char* page) {
  window_->PageControl().setCurrentWidget(Find<QWidget>(page));
}

void WindowTest::opensCalculatedWithDcTabInFront() {
  QCOMPARE(window_->PageControl().currentWidget()->objectName(), QStringLiteral("DC"));
  QCOMPARE(Find<QLineEdit>(&TForm2::PoteriDC)->text(), Q("9,865"));
  QCOMPARE(Find<QLineEdit>(&TForm2::TokAC)->text(), Q("4,94071"));
  QCOMPARE(Find<QLineEdit>(&TForm2::SechenieS)->text(), Q("2,50"));
  for (Member memo : {&TForm2::OshibkaDC, &TForm2::OshibkaAC, &TForm2::OshibkaS}) {
    QVERIFY2(Find<QPlainTextEdit>(memo)->isHidden(), poteri::NameOf(memo).c_str());
  }
}

void WindowTest::activatesOnlyOnce() {
  for (int round = 0; round < 2; ++round) {
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(window_.get(), &deactivate);
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(window_.get(), &activate);
  }
  window_->hide();
  window_->show();
  QCoreApplication::processEvents();
  QCOMPARE(activations_, 1);
}

void WindowTest::frameIsAFixedDialog() {
  QCOMPARE(window_->size(), QSize(529, 521));
  QCOMPARE(window_->minimumSize(), window_->maximumSize());
  const Qt::WindowFlags flags = window_->windowFlags();
  QVERIFY(flags.testFlag(Qt::MSWindowsFixedSizeDialogHint));
  QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
  QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
  QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
  QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
  QCOMPARE(window_->windowTitle(), Q(" Расчёт потерь напряжения"));
  const QTabWidget& pages = window_->PageControl();
  QCOMPARE(pages.geometry(), QRect(8, 16, 506, 497));
  QCOMPARE(pages.tabText(0), Q("Постоянный ток"));
  QCOMPARE(pages.tabText(1), Q("Переменный ток"));
  QCOMPARE(pages.tabText(2), Q("Подбор кабеля"));
}

// Where a field of a page sits and the Tab key's place for it, counted among
// the page's fields from 0.
void WindowTest::fieldsSitWhereTheLayoutPutsThem_data() {
  QTest::addColumn<Member>("field");
  QTest::addColumn<QString>("page");
  QTest::addColumn<QRect>("geometry");
  QTest::addColumn<int>("tabOrder");
  // Field, page, left, top, width, height, Tab place.
  const struct {
    Member field;
    const char* page;
    int left, top, width, height, tabOrder;
  } rows[] = {
      {&TForm2::MaterialDC, "DC", 200, 13, 145, 22, 1},
      {&TForm2::DlinaDC, "DC", 200, 41, 89, 22, 0},
      {&TForm2::SD, "DC", 304, 64, 183, 55, 14},
      {&TForm2::SechenieDC, "DC", 200, 69, 89, 22, 12},
      {&TForm2::DiametrDC, "DC", 200, 97, 89, 22, 13},
      {&TForm2::MoshnostTokDC, "DC", 304, 123, 183, 80, 3},
      {&TForm2::MoshnostDC, "DC", 200, 125, 89, 22, 2},
      {&TForm2::TokDC, "DC", 200, 153, 89, 22, 7},
      {&TForm2::Soprotivlenie, "DC", 200, 181, 89, 22, 15},
      {&TForm2::NaprajenieDC, "DC", 200, 209, 89, 22, 4},
      {&TForm2::TemperaturaDC, "DC", 200, 237, 89, 22, 6},
      {&TForm2::PoteriDC, "DC", 200, 305, 89, 22, 8},
      {&TForm2::PoteriPDC, "DC", 306, 305, 89, 22, 9},
      {&TForm2::RActivDC, "DC", 200, 333, 89, 22, 5},
      {&TForm2::NaprajenieNDC, "DC", 200, 361, 89, 22, 10},
      {&TForm2::OshibkaDC, "DC", 11, 425, 478, 33, 11},
      {&TForm2::MaterialAC, "AC", 200, 13, 89, 22, 3},
      {&TForm2::DlinaAC, "AC", 200, 41, 89, 22, 0},
      {&TForm2::SechenieAC, "AC", 200, 69, 89, 22, 9},
      {&TForm2::MoshnostTokAC, "AC", 304, 92, 183, 55, 5},
      {&TForm2::MoshnostAC, "AC", 200, 97, 89, 22, 4},
      {&TForm2::TokAC, "AC", 200, 125, 89, 22, 11},
      {&TForm2::FazaAC, "AC", 304, 151, 183, 80, 1},
      {&TForm2::NaprajenieAC, "AC", 200, 153, 89, 22, 6},
      {&TForm2::KMoshnostAC, "AC", 200, 181, 89, 22, 2},
      {&TForm2::TemperaturaAC, "AC", 200, 209, 89, 22, 10},
      {&TForm2::PoteriAC, "AC", 200, 305, 89, 22, 12},
      {&TForm2::PoteriPAC, "AC", 306, 305, 89, 22, 13},
      {&TForm2::RActivAC, "AC", 200, 333, 89, 22, 7},
      {&TForm2::RMoshnostAC, "AC", 200, 361, 89, 22, 8},
      {&TForm2::NaprajenieNAC, "AC", 200, 389, 89, 22, 14},
      {&TForm2::OshibkaAC, "AC", 11, 425, 478, 36, 15},
      {&TForm2::MaterialS, "Spravka", 200, 13, 89, 22, 0},
      {&TForm2::DlinaS, "Spravka", 200, 41, 89, 22, 1},
      {&TForm2::MoshnostTokS, "Spravka", 304, 64, 183, 55, 4},
      {&TForm2::MoshnostS, "Spravka", 200, 69, 89, 22, 2},
      {&TForm2::TokS, "Spravka", 200, 97, 89, 22, 3},
      {&TForm2::KMoshnostS, "Spravka", 200, 125, 89, 22, 5},
      {&TForm2::FazaS, "Spravka", 304, 125, 183, 80, 6},
      {&TForm2::NaprajenieS, "Spravka", 200, 153, 89, 22, 13},
      {&TForm2::DopPoteriS, "Spravka", 228, 181, 61, 22, 7},
      {&TForm2::TemperaturaS, "Spravka", 200, 209, 89, 22, 8},
      {&TForm2::SposobS, "Spravka", 200, 237, 257, 22, 16},
      {&TForm2::SechenieS, "Spravka", 200, 305, 89, 22, 14},
      {&TForm2::RActivS, "Spravka", 200, 333, 89, 22, 11},
      {&TForm2::NaprajenieNS, "Spravka", 200, 361, 89, 22, 12},
      {&TForm2::PoteriS, "Spravka", 200, 389, 89, 22, 9},
      {&TForm2::PoteriPS, "Spravka", 306, 389, 89, 22, 10},
      {&TForm2::OshibkaS, "Spravka", 11, 425, 478, 36, 15},
  };
  for (const auto& row : rows) {
    QTest::newRow(poteri::NameOf(row.field).c_str())
        << row.field << QString::fromLatin1(row.page)
        << QRect(row.left, row.top, row.width, row.height) << row.tabOrder;
  }
}

void WindowTest::fieldsSitWhereTheLayoutPutsThem() {
  QFETCH(Member, field);
  QFETCH(QString, page);
  QFETCH(QRect, geometry);
  QFETCH(int, tabOrder);
  const QString name = WidgetName(field);
  auto* sheet = Find<QWidget>(page.toLatin1().constData());
  QVERIFY(sheet);
  auto* widget = sheet->findChild<QWidget*>(name);
  QVERIFY(widget);
  QCOMPARE(widget->parentWidget(), sheet);
  QCOMPARE(widget->geometry(), geometry);

  // The page's fields in the order the focus chain visits them from the page
  // control on, a radio group's buttons standing for their group.
  QSet<QString> fields;
  for (const poteri::Field* shown : form_->Fields()) {
    fields.insert(QString::fromStdString(shown->Name()));
  }
  QStringList sequence;
  QWidget* pages = &window_->PageControl();
  for (QWidget* w = pages->nextInFocusChain(); w != pages; w = w->nextInFocusChain()) {
    if (!sheet->isAncestorOf(w) || !(w->focusPolicy() & Qt::TabFocus))
      continue;
    QWidget* owner = w;
    while (owner->parentWidget() != sheet) owner = owner->parentWidget();
    if (!fields.contains(owner->objectName()))
      continue;
    if (sequence.isEmpty() || sequence.last() != owner->objectName()) {
      sequence << owner->objectName();
    }
  }
  QCOMPARE(sequence.indexOf(name), tabOrder);
}

void WindowTest::temperatureCaptionsUseCyrillicEs() {
  const QString caption = QStringLiteral("Температура, °\u0421 (<200)");
  for (const char* label : {"Label18", "Label3", "Label35"}) {
    QCOMPARE(Find<QLabel>(label)->text(), caption);
  }
}

// A power typed over the selected one, key by key: the derived current, then
// the power-limit message in place of the results.
void WindowTest::typedPowerRunsTheAcCascade() {
  ShowPage("AC");
  auto* power = Find<QLineEdit>(&TForm2::MoshnostAC);
  power->setFocus();
  power->selectAll();
  QTest::keyClicks(power, QStringLiteral("7000"));
  QCOMPARE(power->text(), Q("7000"));
  QCOMPARE(TextOf(&TForm2::MoshnostAC), Q("7000"));
  QCOMPARE(Find<QLineEdit>(&TForm2::TokAC)->text(), Q("34,58498"));
  QCOMPARE(Find<QLineEdit>(&TForm2::PoteriAC)->text(), QString());
  auto* memo = Find<QPlainTextEdit>(&TForm2::OshibkaAC);
  QVERIFY(!memo->isHidden());
  QVERIFY2(memo->toPlainText().endsWith(Q(" 6599,657 Вт")), qPrintable(memo->toPlainText()));
}

void WindowTest::keyFilter_data() {
  QTest::addColumn<Member>("field");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("shown");
  // Typed at the end of the field's initial text.
  QTest::newRow("dot becomes the comma") << &TForm2::NaprajenieDC << "."
                                         << "12,";
  QTest::newRow("comma then digit") << &TForm2::NaprajenieDC << ",5"
                                    << "12,5";
  QTest::newRow("second separator swallowed") << &TForm2::DlinaDC << ".,"
                                              << "100,00";
  QTest::newRow("letters, signs and space swallowed") << &TForm2::MoshnostDC << "a-+ E"
                                                      << "50";
  QTest::newRow("backspace edits") << &TForm2::NaprajenieDC << "\b5"
                                   << "15";
}

void WindowTest::keyFilter() {
  QFETCH(Member, field);
  QFETCH(QString, typed);
  QFETCH(QString, shown);
  auto* edit = Find<QLineEdit>(field);
  QTest::keyClick(edit, Qt::Key_End);
  QTest::keyClicks(edit, typed);
  QCOMPARE(edit->text(), shown);
  QCOMPARE(TextOf(field), shown);
}

void WindowTest::pasteShortcutIsSwallowedButMenuPasteIsNot() {
  auto* voltage = Find<QLineEdit>(&TForm2::NaprajenieDC);
  QApplication::clipboard()->setText(QStringLiteral("0"));
  QTest::keyClick(voltage, Qt::Key_End);
  QTest::keyClick(voltage, Qt::Key_V, Qt::ControlModifier);
  QCOMPARE(voltage->text(), Q("12"));
  voltage->selectAll();
  QTest::keyClick(voltage, Qt::Key_X, Qt::ControlModifier);
  QCOMPARE(voltage->text(), Q("12"));

  // The context menu's paste is an edit like any other and is not filtered.
  voltage->deselect();
  voltage->end(false);
  voltage->paste();
  QCOMPARE(TextOf(&TForm2::NaprajenieDC), Q("120"));
  QCOMPARE(Find<QLineEdit>(&TForm2::TokDC)->text(), Q("0,41667"));
}

// Typing into the section combo completes to the first item that begins with
// what was typed, the completed part selected so that typing on replaces it.
void WindowTest::sectionComboCompletesInline() {
  auto* combo = Find<QComboBox>(&TForm2::SechenieDC);
  QLineEdit* edit = combo->lineEdit();
  edit->selectAll();
  QTest::keyClicks(combo, QStringLiteral("1"));
  QCOMPARE(edit->text(), Q("1,00"));
  QCOMPARE(edit->selectedText(), Q(",00"));
  QTest::keyClicks(combo, QStringLiteral("6"));
  QCOMPARE(edit->text(), Q("16,00"));
  QCOMPARE(edit->selectedText(), Q(",00"));
  QCOMPARE(TextOf(&TForm2::SechenieDC), Q("16,00"));
  QCOMPARE(Find<QLineEdit>(&TForm2::DiametrDC)->text(), Q("4,514"));
}

void WindowTest::listChoice_data() {
  QTest::addColumn<Member>("list");
  QTest::addColumn<int>("key");
  QTest::addColumn<QString>("chosen");
  QTest::addColumn<QString>("resistance");
  // Copper 0,50 mm² at first: R = R0 × 100 / S × ((35 − 20) × tks + 1).
  QTest::newRow("arrow key picks aluminium")
      << &TForm2::MaterialAC << int(Qt::Key_Up) << Q("Алюминий") << Q("5,919");
  QTest::newRow("typed digit finds 2,50 mm²")
      << &TForm2::SechenieAC << int(Qt::Key_2) << Q("2,50") << Q("0,732");
}

void WindowTest::listChoice() {
  QFETCH(Member, list);
  QFETCH(int, key);
  QFETCH(QString, chosen);
  QFETCH(QString, resistance);
  ShowPage("AC");
  auto* combo = Find<QComboBox>(list);
  QTest::keyClick(combo, Qt::Key(key));
  QCOMPARE(combo->currentText(), chosen);
  QCOMPARE(TextOf(list), chosen);
  QCOMPARE(Find<QLineEdit>(&TForm2::RActivAC)->text(), resistance);
}

void WindowTest::radioClickPresetsVoltage() {
  ShowPage("AC");
  const auto buttons = Find<QGroupBox>(&TForm2::FazaAC)->findChildren<QRadioButton*>();
  QCOMPARE(buttons.size(), 3);
  QRadioButton* threePhases = buttons[2];
  QTest::mouseClick(threePhases, Qt::LeftButton, {}, QPoint(8, threePhases->height() / 2));
  QVERIFY(threePhases->isChecked());
  QCOMPARE(form_->FazaAC.ItemIndex(), 2);
  QCOMPARE(Find<QLineEdit>(&TForm2::NaprajenieAC)->text(), Q("380"));
  QCOMPARE(Find<QLineEdit>(&TForm2::TokAC)->text(), Q("1,65146"));
  QCOMPARE(Find<QLineEdit>(&TForm2::PoteriAC)->text(), Q("9,649"));
}

// A length that is not a number: the box at the edit, then two boxes for one
// typed digit of power, one where the nested cascade fails inside the write of
// the current and one where the outer run fails again.
void WindowTest::errorBoxesShowTheFailedText() {
  poteri::app::QtPlatform desktop(QStringLiteral("poteri"));
  form_->SetPlatform(&desktop);
  BoxCloser closer;
  ShowPage("AC");
  auto* length = Find<QLineEdit>(&TForm2::DlinaAC);
  QTest::keyClick(length, Qt::Key_End);
  QTest::keyClicks(length, QStringLiteral("="));
  QCOMPARE(closer.boxes.size(), size_t{1});
  auto* power = Find<QLineEdit>(&TForm2::MoshnostAC);
  QTest::keyClick(power, Qt::Key_End);
  QTest::keyClicks(power, QStringLiteral("0"));
  form_->SetPlatform(&platform_);

  QCOMPARE(closer.boxes.size(), size_t{3});
  for (const ShownBox& box : closer.boxes) {
    QCOMPARE(box.text, Q("'100,00=' is not a valid floating point value."));
    QCOMPARE(box.title, Q("poteri"));
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
  }
  QCOMPARE(length->text(), Q("100,00="));
  QCOMPARE(power->text(), Q("10000"));
}

void WindowTest::creditLineOpensTheMakersPage() {
  auto* credit = Find<QLabel>(&TForm2::Label40);
  QCOMPARE(credit->text(), QString::fromUtf8(poteri::kMakerCredit));
  QCOMPARE(credit->cursor().shape(), Qt::PointingHandCursor);
  QTest::mouseClick(credit, Qt::LeftButton);
  QCOMPARE(platform_.openedUrls, std::vector<std::string>{std::string(poteri::kMakerUrl)});
}

// The line edit shows the field's text, and the form holds it too.
void WindowTest::CheckAgree(Member field, QLineEdit& edit) {
  QCOMPARE(TextOf(field), edit.text());
}

// Opens the named list and hands back the widget that takes its keys.
QWidget& WindowTest::OpenList(Member list) {
  auto* combo = Find<QComboBox>(list);
  combo->showPopup();
  QWidget* popup = QApplication::activePopupWidget();
  if (!popup)
    qFatal("the list %s did not open", poteri::NameOf(list).c_str());
  return popup->focusWidget() ? *popup->focusWidget() : *popup;
}

// Keys pressed in a field at a caret or selection, counted in the widget's
// UTF-16 units: what the field then shows, where the caret stands and what is
// selected. "\b" is Backspace and "\x7f" Delete.
void WindowTest::editingInPlace_data() {
  QTest::addColumn<QString>("page");
  QTest::addColumn<Member>("field");
  QTest::addColumn<int>("start");
  QTest::addColumn<int>("length");
  QTest::addColumn<QString>("keys");
  QTest::addColumn<QString>("shown");
  QTest::addColumn<int>("caret");
  QTest::addColumn<QString>("selected");
  QTest::newRow("length DC, digits in the middle") << "DC" << &TForm2::DlinaDC << 1 << 0 << "55"
                                                   << "15500,00" << 3 << "";
  QTest::newRow("section DC, digit in the middle") << "DC" << &TForm2::SechenieDC << 1 << 0 << "5"
                                                   << "25,50" << 2 << "";
  QTest::newRow("voltage DC, digit at the start") << "DC" << &TForm2::NaprajenieDC << 0 << 0 << "2"
                                                  << "212" << 1 << "";
  QTest::newRow("length AC, comma in the middle") << "AC" << &TForm2::DlinaAC << 3 << 3 << "\b.5"
                                                  << "100,5" << 5 << "";
  QTest::newRow("power AC, backspace in the middle")
      << "AC" << &TForm2::MoshnostAC << 1 << 0 << "\b3"
      << "3000" << 1 << "";
  QTest::newRow("length selection tab, delete in the middle")
      << "Spravka" << &TForm2::DlinaS << 1 << 0
      << "\x7f"
         "2"
      << "120,00" << 2 << "";
  QTest::newRow("allowed loss, digit typed over the selection")
      << "Spravka" << &TForm2::DopPoteriS << 0 << 1 << "4"
      << "4" << 1 << "";
  QTest::newRow("temperature, delete over the selection")
      << "Spravka" << &TForm2::TemperaturaS << 0 << 1 << "\x7f"
      << "5" << 0 << "";
  QTest::newRow("section DC, typed over the end completes")
      << "DC" << &TForm2::SechenieDC << 1 << 3 << "5"
      << "25,00" << 5 << ",00";
}

void WindowTest::editingInPlace() {
  QFETCH(QString, page);
  QFETCH(Member, field);
  QFETCH(int, start);
  QFETCH(int, length);
  QFETCH(QString, keys);
  QFETCH(QString, shown);
  QFETCH(int, caret);
  QFETCH(QString, selected);
  ShowPage(page.toLatin1().constData());
  auto* widget = Find<QWidget>(field);
  auto* combo = qobject_cast<QComboBox*>(widget);
  QLineEdit* edit = combo ? combo->lineEdit() : qobject_cast<QLineEdit*>(widget);
  widget->setFocus();
  // The keys go where the application sends them: to the focus widget.
  QCOMPARE(QApplication::focusWidget(), widget);
  edit->setSelection(start, length);
  QWidget* const focus = nullptr;
  for (const QChar key : keys) {
    if (key == u'\b') {
      QTest::keyClick(focus, Qt::Key_Backspace);
    } else if (key == u'\x7f') {
      QTest::keyClick(focus, Qt::Key_Delete);
    } else {
      QTest::keyClick(focus, key.toLatin1());
    }
  }
  QCOMPARE(edit->text(), shown);
  CheckAgree(field, *edit);
  QCOMPARE(edit->cursorPosition(), caret);
  QCOMPARE(edit->selectedText(), selected);
}

// Alt and AltGr (Ctrl+Alt) characters meet the key filter like any other, as
// does a character beyond 16 bits: letters, signs and the emoji are
// swallowed, digits pass, and a list without a filter types nothing with Alt
// alone but finds an item with AltGr.
void WindowTest::altAndAltGrCharactersMeetTheKeyFilter() {
  auto* length = Find<QLineEdit>(&TForm2::DlinaDC);
  length->setFocus();
  length->setCursorPosition(1);
  const Qt::KeyboardModifiers altGr = Qt::ControlModifier | Qt::AltModifier;
  QTest::keyClick(length, Qt::Key_A, Qt::AltModifier);
  QTest::sendKeyEvent(QTest::Click, length, Qt::Key_Q, QStringLiteral("@"), altGr);
  QTest::sendKeyEvent(QTest::Click, length, Qt::Key_E, Q("€"), altGr);
  QTest::sendKeyEvent(QTest::Click, length, Qt::Key_Period, QStringLiteral("."), altGr);
  QTest::sendKeyEvent(QTest::Click, length, Qt::Key_unknown, Q("😀"), Qt::NoModifier);
  QCOMPARE(length->text(), Q("100,00"));
  QTest::sendKeyEvent(QTest::Click, length, Qt::Key_7, QStringLiteral("7"), altGr);
  QTest::keyClick(length, Qt::Key_8, Qt::AltModifier);
  QCOMPARE(length->text(), Q("17800,00"));
  CheckAgree(&TForm2::DlinaDC, *length);
  QCOMPARE(length->cursorPosition(), 3);

  auto* material = Find<QComboBox>(&TForm2::MaterialDC);
  material->setFocus();
  QTest::sendKeyEvent(QTest::Click, material, Qt::Key_V, Q("м"), Qt::AltModifier);
  QCOMPARE(material->currentText(), Q("Алюминий"));
  QTest::sendKeyEvent(QTest::Click, material, Qt::Key_V, Q("м"), altGr);
  QCOMPARE(material->currentText(), Q("Магний"));
  QCOMPARE(TextOf(&TForm2::MaterialDC), Q("Магний"));
}

// A pasted text beyond Qt's default limit of 32767 characters stays whole in
// the widget and the form, and the error box quotes all of it.
void WindowTest::longPasteIsKeptWhole() {
  poteri::app::QtPlatform desktop(QStringLiteral("poteri"));
  form_->SetPlatform(&desktop);
  BoxCloser closer;
  const QString pasted = QString(40000, u'1') + u'=';
  QApplication::clipboard()->setText(pasted);
  for (Member field : {&TForm2::DlinaDC, &TForm2::SechenieDC}) {
    auto* widget = Find<QWidget>(field);
    auto* combo = qobject_cast<QComboBox*>(widget);
    QLineEdit* edit = combo ? combo->lineEdit() : qobject_cast<QLineEdit*>(widget);
    edit->selectAll();
    edit->paste();
    QCOMPARE(edit->text().size(), pasted.size());
    CheckAgree(field, *edit);
  }
  form_->SetPlatform(&platform_);
  QVERIFY(!closer.boxes.empty());
  for (const ShownBox& box : closer.boxes) {
    QCOMPARE(box.text, u'\'' + pasted + Q("' is not a valid floating point value."));
  }
}

// Control characters pasted into a field stay in it, and the error box shows
// them written out.
void WindowTest::controlCharactersPastedAreShownWrittenOut() {
  poteri::app::QtPlatform desktop(QStringLiteral("poteri"));
  form_->SetPlatform(&desktop);
  BoxCloser closer;
  const QString pasted = Q("1\x1b[31m\x07");
  QApplication::clipboard()->setText(pasted);
  auto* length = Find<QLineEdit>(&TForm2::DlinaDC);
  length->selectAll();
  length->paste();
  form_->SetPlatform(&platform_);
  QCOMPARE(length->text(), pasted);
  CheckAgree(&TForm2::DlinaDC, *length);
  QVERIFY(!closer.boxes.empty());
  for (const ShownBox& box : closer.boxes)
    QCOMPARE(box.text, Q("'1\\x1b[31m\\x07' is not a valid floating point value."));
}

// A pasted emoji is two UTF-16 units in the widget and one character in the
// form: the digits typed after it land right after it.
void WindowTest::emojiDoesNotShiftLaterTyping() {
  auto* length = Find<QLineEdit>(&TForm2::DlinaDC);
  length->setFocus();
  length->setCursorPosition(0);
  QApplication::clipboard()->setText(Q("😀"));
  length->paste();
  QCOMPARE(length->cursorPosition(), 2);
  QTest::keyClicks(length, QStringLiteral("56"));
  QCOMPARE(length->text(), Q("😀56100,00"));
  CheckAgree(&TForm2::DlinaDC, *length);
  QCOMPARE(length->cursorPosition(), 4);
  QTest::keyClick(length, Qt::Key_Backspace);
  QTest::keyClick(length, Qt::Key_Left);
  QTest::keyClick(length, Qt::Key_Left);
  QTest::keyClick(length, Qt::Key_Delete);
  QCOMPARE(length->text(), Q("5100,00"));
  CheckAgree(&TForm2::DlinaDC, *length);
  QCOMPARE(length->cursorPosition(), 0);
  // Each text with the emoji failed to read; the last one is a number again.
  QCOMPARE(std::exchange(platform_.boxes, {}).size(), size_t{4});
}

// Completion selects the completed part only when the typed text runs to the
// end; Backspace then removes the completed part, not a typed digit.
void WindowTest::sectionCompletionOnlyAtTheEnd() {
  auto* combo = Find<QComboBox>(&TForm2::SechenieDC);
  QLineEdit* edit = combo->lineEdit();
  combo->setFocus();
  edit->setSelection(0, 4);
  QTest::keyClicks(combo, QStringLiteral("1"));
  QCOMPARE(edit->text(), Q("1,00"));
  QCOMPARE(edit->selectedText(), Q(",00"));
  QTest::keyClick(combo, Qt::Key_Backspace);
  QCOMPARE(edit->text(), Q("1"));
  QCOMPARE(edit->cursorPosition(), 1);
  QTest::keyClick(combo, Qt::Key_Home);
  QTest::keyClicks(combo, QStringLiteral("0"));
  QCOMPARE(edit->text(), Q("01"));
  QVERIFY(!edit->hasSelectedText());
  CheckAgree(&TForm2::SechenieDC, *edit);
  QCOMPARE(combo->currentIndex(), -1);
}

// Keys typed into an open list choose by the form's type-ahead, or complete
// the section combo's selected text: the form, the closed list and the list's
// marked row all show the chosen item, and the tab is calculated for it.
void WindowTest::typingIntoAnOpenList_data() {
  QTest::addColumn<QString>("page");
  QTest::addColumn<Member>("list");
  QTest::addColumn<QString>("keys");
  QTest::addColumn<QString>("chosen");
  QTest::addColumn<int>("row");
  QTest::addColumn<Member>("result");
  QTest::addColumn<QString>("before");
  QTest::addColumn<QString>("after");
  QTest::newRow("material DC") << "DC" << &TForm2::MaterialDC << Q("ме") << Q("Медь") << 14
                               << &TForm2::RActivDC << "1,184"
                               << "0,732";
  QTest::newRow("section AC, filtered") << "AC" << &TForm2::SechenieAC << "4"
                                        << "4,00" << 5 << &TForm2::RActivAC << "3,661"
                                        << "0,458";
  QTest::newRow("section DC, editable, completes") << "DC" << &TForm2::SechenieDC << "1"
                                                   << "1,00" << 10 << &TForm2::DiametrDC << "1,784"
                                                   << "1,128";
  QTest::newRow("laying method") << "Spravka" << &TForm2::SposobS << Q("од")
                                 << Q("Один двухжильный в трубе") << 4 << &TForm2::SechenieS
                                 << "2,50"
                                 << "2,50";
}

void WindowTest::typingIntoAnOpenList() {
  QFETCH(QString, page);
  QFETCH(Member, list);
  QFETCH(QString, keys);
  QFETCH(QString, chosen);
  QFETCH(int, row);
  QFETCH(Member, result);
  QFETCH(QString, before);
  QFETCH(QString, after);
  ShowPage(page.toLatin1().constData());
  auto* combo = Find<QComboBox>(list);
  auto* figure = Find<QLineEdit>(result);
  QCOMPARE(figure->text(), before);
  if (QLineEdit* edit = combo->lineEdit())
    edit->selectAll();
  QWidget& open = OpenList(list);
  TypeText(open, keys);
  QVERIFY(combo->view()->isVisible());
  QCOMPARE(TextOf(list), chosen);
  QCOMPARE(combo->currentText(), chosen);
  QCOMPARE(combo->view()->currentIndex().row(), row);
  QCOMPARE(figure->text(), after);
  QTest::keyClick(&open, Qt::Key_Return);
  QVERIFY(!combo->view()->isVisible());
  QCOMPARE(combo->currentText(), chosen);
  QCOMPARE(TextOf(list), chosen);
}

// Escape closes an open list: whatever row was marked, the closed list shows
// the item the form holds.
void WindowTest::escapeClosesAListShowingTheFormsItem() {
  for (Member list : {&TForm2::MaterialDC, &TForm2::SechenieDC}) {
    auto* combo = Find<QComboBox>(list);
    const QString held = TextOf(list);
    QWidget& open = OpenList(list);
    QTest::keyClick(&open, Qt::Key_Down);
    QTest::keyClick(&open, Qt::Key_Down);
    QTest::keyClick(&open, Qt::Key_Escape);
    QVERIFY(!combo->view()->isVisible());
    QCoreApplication::processEvents();
    QCOMPARE(combo->currentText(), held);
    QCOMPARE(TextOf(list), held);
  }
  // Typed while open, then Escape: the typed choice stays, in both.
  auto* material = Find<QComboBox>(&TForm2::MaterialDC);
  QWidget& open = OpenList(&TForm2::MaterialDC);
  TypeText(open, Q("ц"));
  QTest::keyClick(&open, Qt::Key_Up);
  QTest::keyClick(&open, Qt::Key_Escape);
  QCoreApplication::processEvents();
  QCOMPARE(material->currentText(), Q("Цинк"));
  QCOMPARE(TextOf(&TForm2::MaterialDC), Q("Цинк"));
}

// A derived figure too long for its field shows its leading digits: the load
// resistance for 0,00001 W at 12 V, 144 / 0,00001 Ω less the line's
// 2 × 0,028 × 100 / 2,5 × (15 × 0,0038 + 1) = 2,36768 Ω.
void WindowTest::longFigureShownFromItsStart() {
  auto* power = Find<QLineEdit>(&TForm2::MoshnostDC);
  power->setFocus();
  power->selectAll();
  QTest::keyClicks(power, QStringLiteral("0,00001"));
  auto* resistance = Find<QLineEdit>(&TForm2::Soprotivlenie);
  QCOMPARE(resistance->text(), Q("14399997,63232"));
  QCOMPARE(resistance->cursorPosition(), 0);
  QVERIFY(resistance->fontMetrics().horizontalAdvance(resistance->text()) >
          resistance->contentsRect().width());
  for (Member result :
       {&TForm2::PoteriDC, &TForm2::PoteriPDC, &TForm2::RActivDC, &TForm2::NaprajenieNDC}) {
    QCOMPARE(Find<QLineEdit>(result)->cursorPosition(), 0);
  }
  QCOMPARE(power->cursorPosition(), 7);
}

void WindowTest::unknownStyleIsReported() {
  QVERIFY(!poteri::app::TrySetStyle(*qApp, "Carbon Dark", platform_));
  QCOMPARE(std::exchange(platform_.boxes, {}),
           std::vector<std::string>{"Style 'Carbon Dark' not found."});
  QVERIFY(poteri::app::TrySetStyle(*qApp, "aqua light slate", platform_));
}

// A second window on its own form whose pages other than the first are made
// when first shown; shown and activated.
std::unique_ptr<MainWindow> WindowTest::ShownWithPagesMadeLater(TForm2& form) {
  form.SetPlatform(&platform_);
  auto window = std::make_unique<MainWindow>(form, MainWindow::PageBuilding::WhenFirstShown);
  window->show();
  if (!QTest::qWaitForWindowExposed(window.get()))
    return nullptr;
  return window;
}

void WindowTest::pageMadeWhenFirstShownLooksTheSame_data() {
  QTest::addColumn<QString>("page");
  QTest::newRow("AC") << "AC";
  QTest::newRow("cable selection") << "Spravka";
}

// Made on its first showing, after the first calculation, a page shows the
// same widgets and results, pixel for pixel, as one made with the window.
void WindowTest::pageMadeWhenFirstShownLooksTheSame() {
  QFETCH(QString, page);
  TForm2 form;
  const auto later = ShownWithPagesMadeLater(form);
  QVERIFY(later);
  auto* sheet = later->findChild<QWidget*>(page);
  QTRY_VERIFY(!form.PoteriDC.Text().empty());
  QVERIFY(sheet->children().isEmpty());
  later->PageControl().setCurrentWidget(sheet);
  ShowPage(page.toLatin1().constData());
  QCoreApplication::processEvents();
  QCOMPARE(sheet->grab().toImage(), Find<QWidget>(page.toLatin1().constData())->grab().toImage());
}

void WindowTest::pageMadeWhenFirstShownTakesInput() {
  TForm2 form;
  const auto later = ShownWithPagesMadeLater(form);
  QVERIFY(later);
  later->PageControl().setCurrentIndex(1);
  auto* power = later->findChild<QLineEdit*>(WidgetName(&TForm2::MoshnostAC));
  power->selectAll();
  QTest::keyClicks(power, QStringLiteral("7000"));
  QCOMPARE(QString::fromStdString(form.MoshnostAC.Text()), Q("7000"));
  QCOMPARE(later->findChild<QLineEdit*>(WidgetName(&TForm2::TokAC))->text(), Q("34,58498"));
  QVERIFY(later->findChild<QPlainTextEdit*>(WidgetName(&TForm2::OshibkaAC))->isVisible());
}

void WindowTest::applicationTitle_data() {
  QTest::addColumn<QString>("executable");
  QTest::addColumn<QString>("title");
  QTest::newRow("folder dropped") << "/usr/bin/poteri"
                                  << "poteri";
  QTest::newRow("letters after the first lower-cased") << "/opt/POTERI"
                                                       << "Poteri";
  QTest::newRow("from the first dot on dropped") << "/opt/Project1.Old.EXE"
                                                 << "Project1";
}

void WindowTest::applicationTitle() {
  QFETCH(QString, executable);
  QFETCH(QString, title);
  QCOMPARE(poteri::app::ApplicationTitle(executable), title);
}

// As its text part loses the focus or its list opens, the section combo
// matches its text against its items; a text that names an item the form has
// not recorded as chosen (at start-up, or written in diameter mode) must not
// reach the form as a choice, which would rerun the failing calculation.
void WindowTest::comboMatchingItsTextChoosesNothing() {
  auto* length = Find<QLineEdit>(&TForm2::DlinaDC);
  length->selectAll();
  QApplication::clipboard()->setText(QStringLiteral("x"));
  length->paste();
  QCOMPARE(platform_.boxes, std::vector<std::string>{"'x' is not a valid floating point value."});
  platform_.boxes.clear();

  auto* combo = Find<QComboBox>(&TForm2::SechenieDC);
  QCOMPARE(form_->SechenieDC.ItemIndex(), -1);
  emit combo->lineEdit()->editingFinished();
  combo->showPopup();
  combo->hidePopup();
  QCOMPARE(form_->SechenieDC.ItemIndex(), -1);
  QVERIFY(platform_.boxes.empty());

  // The diameter mode writes the section 2,26 mm², an item, from a typed
  // 1,6964 mm.
  length->selectAll();
  QTest::keyClicks(length, QStringLiteral("100"));
  auto* byDiameter = Find<QGroupBox>(&TForm2::SD)->findChildren<QRadioButton*>()[1];
  QTest::mouseClick(byDiameter, Qt::LeftButton, {}, QPoint(8, byDiameter->height() / 2));
  auto* diameter = Find<QLineEdit>(&TForm2::DiametrDC);
  diameter->selectAll();
  QTest::keyClicks(diameter, QStringLiteral("1,6964"));
  QCOMPARE(combo->lineEdit()->text(), Q("2,26"));
  const int recorded = form_->SechenieDC.ItemIndex();
  length->selectAll();
  length->paste();
  platform_.boxes.clear();
  emit combo->lineEdit()->editingFinished();
  QCOMPARE(form_->SechenieDC.ItemIndex(), recorded);
  QVERIFY(platform_.boxes.empty());
}

void WindowTest::listSearchTakesBackspaceAndEscape_data() {
  QTest::addColumn<int>("key");
  QTest::newRow("backspace") << int(Qt::Key_Backspace);
  QTest::newRow("escape") << int(Qt::Key_Escape);
  QTest::newRow("return") << int(Qt::Key_Return);
}

// The form's search takes every character typed into a list, Backspace and
// Escape among them: "М", one of them, "е" finds no item after "Магний".
void WindowTest::listSearchTakesBackspaceAndEscape() {
  QFETCH(int, key);
  auto* material = Find<QComboBox>(&TForm2::MaterialDC);
  material->setFocus();
  TypeText(*material, Q("М"));
  QTest::keyClick(material, Qt::Key(key));
  TypeText(*material, Q("е"));
  QCOMPARE(material->currentText(), Q("Магний"));
  QCOMPARE(TextOf(&TForm2::MaterialDC), Q("Магний"));
}

QTEST_MAIN(WindowTest)
#include "window_test.moc"
