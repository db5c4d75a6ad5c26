// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocument>
#include <algorithm>
#include <vector>

#include "app/accessible_window.h"
#include "app/binder.h"
#include "app/edit_menu.h"
#include "app/journal/journal_window.h"
#include "app/look/appearance.h"
#include "app/message_alerts.h"
#include "app/qt_text.h"
#include "app/sheet/sheet_actions.h"
#include "app/stale_marks.h"
#include "app/startup_trace.h"
#include "app/tab_keys.h"
#include "app/wheel_guard.h"

namespace poteri::app {

namespace {

// Opens the journal of lines, after F9 and F10 of the working and the sheet.
constexpr QKeyCombination kJournalKey(Qt::Key_F11);

QLabel* MakeLabel(const Element& element, QWidget& parent) {
  auto* label = new QLabel(ToQString(element.caption), &parent);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return label;
}

QLabel* MakeHeading(const Element& element, QWidget& parent) {
  auto* label = new QLabel(ToQString(element.caption), &parent);
  label->setFont(HeadingFont());
  label->setAlignment(Qt::AlignCenter);
  return label;
}

QLabel* MakeCredit(QWidget& parent) {
  auto* label = new QLabel(&parent);
  label->setFont(CreditFont());
  label->setCursor(Qt::PointingHandCursor);
  return label;
}

QComboBox* MakeList(const Element& element, QWidget& parent, bool editable) {
  auto* combo = new QComboBox(&parent);
  combo->setEditable(editable);
  if (editable) {
    // The form completes typed text itself; the combo must neither complete
    // nor add what was typed to its items.
    combo->setCompleter(nullptr);
    combo->setInsertPolicy(QComboBox::NoInsert);
  }
  combo->setMaxVisibleItems(element.listRows);
  return combo;
}

// The tab's error message: bold maroon text straight on the page's face, no
// frame, read-only, long lines wrapped at the memo's width.
QPlainTextEdit* MakeMemo(QWidget& parent) {
  auto* memo = new QPlainTextEdit(&parent);
  memo->setReadOnly(true);
  memo->setFrameShape(QFrame::NoFrame);
  memo->setFont(BoldWindowFont());
  memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  memo->setTabChangesFocus(true);
  memo->setFocusPolicy(Qt::StrongFocus);
  // A caret, as in a read-only edit, shows that the memo has the focus; the
  // arrows then select its text for copying.
  memo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  memo->document()->setDocumentMargin(1);
  memo->viewport()->setAutoFillBackground(false);
  QPalette palette = memo->palette();
  palette.setColor(QPalette::Text, QColor(0x80, 0x00, 0x00));
  palette.setColor(QPalette::Base, Qt::transparent);
  memo->setPalette(palette);
  return memo;
}

QWidget* MakeWidget(const Element& element, QWidget& parent) {
  switch (element.kind) {
    case Widget::Label:
      return MakeLabel(element, parent);
    case Widget::Heading:
      return MakeHeading(element, parent);
    case Widget::Credit:
      return MakeCredit(parent);
    case Widget::Text:
      return new QLineEdit(&parent);
    case Widget::Result: {
      auto* edit = new QLineEdit(&parent);
      edit->setReadOnly(true);
      return edit;
    }
    case Widget::DropDownList:
      return MakeList(element, parent, false);
    case Widget::EditableCombo:
      return MakeList(element, parent, true);
    case Widget::RadioGroup:
      return new QGroupBox(&parent);
    case Widget::Memo:
      return MakeMemo(parent);
  }
  return nullptr;
}

// The size a caption's one line of text needs in the label's font, measured
// once, as a label measures it for its size hint (which measures it thrice).
QSize CaptionSize(const QLabel& label) {
  const QRect unbounded(0, 0, QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  return QFontMetrics(label.font())
      .boundingRect(unbounded, Qt::AlignLeft | Qt::AlignTop, label.text())
      .size();
}

void Place(QWidget& widget, const Element& element) {
  widget.setObjectName(ToQString(element.name));
  QSize size(element.width, element.height);
  // Captions take the width their text needs, as self-sizing labels do, so
  // that a wider face never cuts them.
  if (const auto* label = qobject_cast<QLabel*>(&widget))
    size = size.expandedTo(CaptionSize(*label));
  widget.setGeometry(QRect(QPoint(element.left, element.top), size));
}

void Build(std::span<const Element> elements, QWidget& parent) {
  for (const Element& element : elements) Place(*MakeWidget(element, parent), element);
}

// The widgets that the Tab key stops at for one element: a radio group's
// buttons, or the element's own widget.
QList<QWidget*> FocusStops(QWidget& widget) {
  if (qobject_cast<QGroupBox*>(&widget)) {
    const auto buttons = widget.findChildren<QRadioButton*>();
    return QList<QWidget*>(buttons.begin(), buttons.end());
  }
  return {&widget};
}

}  // namespace

MainWindow::MainWindow(TForm2& form, PageBuilding building, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      form_(form),
      pageControl_(new QTabWidget(this)),
      binder_(new Binder(form, this)),
      wheelGuard_(new WheelGuard(this)),
      sheets_(new SheetActions(form, *pageControl_, *this)),
      staleMarks_(new StaleMarks(form, *this)),
      alerts_(new MessageAlerts(this)),
      journalAction_(new QAction(QStringLiteral("Журнал линий…"), this)) {
  setObjectName(QStringLiteral("Form2"));
  setWindowTitle(ToQString(kCaption));
  DescribeMainWindow(*this, *pageControl_->tabBar());
  setFont(WindowFont());
  setFixedSize(kClientWidth, kClientHeight);
  BuildPages(building);
  BuildPanel();
  binder_->Bind(*this);
  OfferSheets();
  staleMarks_->OnRecalculated([this](int tab) { sheets_->Recalculated(tab); });
  new TabKeys(*pageControl_);
  QWidget* previous = nullptr;
  for (int page = 0; page < pageControl_->count(); ++page) {
    if (!built_[page])
      continue;
    NameFields(page);
    SetUpFields(*pageControl_->widget(page));
    previous = SetTabOrder(page, previous);
  }
  pageControl_->setCurrentIndex(0);
  pageControl_->setFocus();
  if (building == PageBuilding::WhenFirstShown)
    connect(pageControl_, &QTabWidget::currentChanged, this, &MainWindow::BuildShownPage);
}

void MainWindow::BuildPages(PageBuilding building) {
  pageControl_->setObjectName(QStringLiteral("PageControl1"));
  pageControl_->setGeometry(kPageControl.left, kPageControl.top, kPageControl.width,
                            kPageControl.height);
  for (const Page& page : Pages()) {
    // Made inside the page control so that its captions measure themselves
    // in the window's font.
    auto* sheet = new QWidget(pageControl_);
    sheet->setObjectName(ToQString(page.name));
    pageControl_->addTab(sheet, ToQString(page.caption));
  }
  built_.assign(Pages().size(), false);
  for (int page = 0; page < pageControl_->count(); ++page) {
    if (page == 0 || building == PageBuilding::AllAtOnce)
      BuildPage(page);
  }
}

void MainWindow::BuildPage(int index) {
  Build(Pages()[index].elements, *pageControl_->widget(index));
  built_[index] = true;
}

void MainWindow::BuildShownPage(int index) {
  if (index < 0 || built_[index])
    return;
  BuildPage(index);
  QWidget& sheet = *pageControl_->widget(index);
  // Named before they are shown, so that the desktop's accessibility bus
  // learns each field with its caption.
  NameFields(index);
  SetUpFields(sheet);
  // Widgets made on a page that is already on screen wait to be shown; the
  // binder then hides those whose fields the form hides.
  for (QWidget* child : sheet.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) child->show();
  binder_->Bind(sheet);
  staleMarks_->Mirror(index);
  SetTabOrder(index, nullptr);
}

void MainWindow::BuildPanel() {
  auto* panel = new QWidget(this);
  panel->setObjectName(QStringLiteral("Panel1"));
  Build(PanelElements(), *panel);
  // The binder gives the credit its text later; its width is the form's
  // text in the credit's face.
  const Field& credit = form_.*PanelElements().front().field;
  const int textWidth = QFontMetrics(CreditFont()).horizontalAdvance(ToQString(credit.Text()));
  QTabBar& tabs = *pageControl_->tabBar();
  const PanelPlace place = PlacePanel(kPageControl.left + tabs.sizeHint().width(), textWidth);
  if (place.rowWidth) {
    tabs.setUsesScrollButtons(true);
    tabs.setElideMode(Qt::ElideNone);
    tabs.setMaximumWidth(*place.rowWidth);
  }
  panel->setGeometry(place.left, kPanel.top, std::min(kPanel.width, kClientWidth - place.left),
                     kPanel.height);
  panel->raise();
}

// Each field's caption becomes its accessible name, so that a screen reader
// announces the field by the caption beside it. The caption label is also
// the buddy of the first field of its row: on this desktop a list is named by
// its chosen item and announced with the label that it is labelled by. A
// radio group, which has no caption, is named for what it chooses, and the
// memo's messages are announced.
void MainWindow::NameFields(int page) {
  for (const Element& element : Pages()[page].elements) {
    auto* widget = findChild<QWidget*>(ToQString(element.name));
    if (element.kind == Widget::RadioGroup)
      widget->setAccessibleName(ToQString(LabelOf(element.field).caption));
    else if (element.kind == Widget::Memo)
      alerts_->Watch(*qobject_cast<QPlainTextEdit*>(widget));
  }
  for (const FieldCaption& caption : FieldCaptions(Pages()[page])) {
    auto* widget = findChild<QWidget*>(ToQString(caption.field));
    if (auto* label = findChild<QLabel*>(ToQString(caption.label)); !label->buddy())
      label->setBuddy(widget);
    const QString name = QString::fromStdString(caption.caption);
    widget->setAccessibleName(name);
    if (auto* combo = qobject_cast<QComboBox*>(widget); combo && combo->lineEdit())
      combo->lineEdit()->setAccessibleName(name);
  }
}

void MainWindow::SetUpFields(QWidget& sheet) {
  for (const Field* field : form_.Fields()) {
    auto* widget = sheet.findChild<QWidget*>(QString::fromStdString(field->Name()));
    auto* combo = qobject_cast<QComboBox*>(widget);
    if (combo)
      wheelGuard_->Guard(*combo);
    QLineEdit* edit = combo ? combo->lineEdit() : qobject_cast<QLineEdit*>(widget);
    const bool result = field->Kind() == FieldKind::Result;
    if (edit)
      UseEditMenu(*edit, field->HasKeyFilter(), result ? sheets_->Actions() : QList<QAction*>());
  }
}

void MainWindow::OfferSheets() {
  journalAction_->setShortcut(QKeySequence(kJournalKey));
  journalAction_->setShortcutContext(Qt::WindowShortcut);
  addAction(journalAction_);
  connect(journalAction_, &QAction::triggered, this, &MainWindow::ShowJournal);
  for (int page = 0; page < pageControl_->count(); ++page) {
    QWidget* sheet = pageControl_->widget(page);
    sheet->setContextMenuPolicy(Qt::ActionsContextMenu);
    sheet->addActions(sheets_->Actions());
    sheet->addAction(journalAction_);
  }
}

JournalWindow& MainWindow::Journal() {
  if (!journal_)
    journal_ = new JournalWindow(form_, this);
  return *journal_;
}

void MainWindow::ShowJournal() {
  JournalWindow& journal = Journal();
  journal.show();
  journal.raise();
  journal.activateWindow();
}

// Chains the page's Tab stops after previous and gives the last one.
QWidget* MainWindow::SetTabOrder(int page, QWidget* previous) {
  std::vector<const Element*> stops;
  for (const Element& element : Pages()[page].elements) {
    if (element.tabOrder >= 0)
      stops.push_back(&element);
  }
  std::ranges::sort(stops, {}, &Element::tabOrder);
  for (const Element* element : stops) {
    auto* widget = findChild<QWidget*>(ToQString(element->name));
    for (QWidget* stop : FocusStops(*widget)) {
      if (previous)
        setTabOrder(previous, stop);
      previous = stop;
    }
  }
  return previous;
}

// A window larger than the screen keeps its title bar on it, to be moved by.
void MainWindow::Centre() {
  const QRect screen = this->screen()->availableGeometry();
  const QSize frame = frameGeometry().size();
  move(std::max(screen.left(), screen.left() + (screen.width() - frame.width()) / 2),
       std::max(screen.top(), screen.top() + (screen.height() - frame.height()) / 2));
}

// The fixed-size window does not shrink: on a screen too small for it, as at
// a large scale factor, the user is told why part of it is not seen.
void MainWindow::SayIfTooLarge() {
  const QRect screen = this->screen()->availableGeometry();
  const QRect frame = frameGeometry();
  if (toldTooLarge_ || (frame.width() <= screen.width() && frame.height() <= screen.height()))
    return;
  toldTooLarge_ = true;
  const qreal scale = devicePixelRatioF();
  QMetaObject::invokeMethod(
      this,
      [this, screen, frame, scale] {
        QMessageBox::warning(
            this, windowTitle().trimmed(),
            QStringLiteral("Окно не помещается на экране: при масштабе %1% оно занимает %2 × %3 "
                           "точек, а экран — %4 × %5, и часть окна не видна. Уменьшите масштаб "
                           "экрана (QT_SCALE_FACTOR) или увеличьте его разрешение.")
                .arg(qRound(scale * 100))
                .arg(qRound(frame.width() * scale))
                .arg(qRound(frame.height() * scale))
                .arg(qRound(screen.width() * scale))
                .arg(qRound(screen.height() * scale)));
      },
      Qt::QueuedConnection);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (journal_ && journal_->isVisible() && !journal_->close()) {
    event->ignore();
    return;
  }
  QWidget::closeEvent(event);
}

bool MainWindow::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::Show:
      // The first calculation runs as the window first takes the focus, or
      // right after it first shows where no window manager hands the focus
      // over; the form raises it only once either way.
      if (!shown_) {
        shown_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
              form_.Activate();
              MarkStartup("first calculation");
            },
            Qt::QueuedConnection);
      }
      break;
    case QEvent::Move:
      // A window manager frames the window only once it is shown, so the
      // first centring could not count the frame; once the frame is known
      // the window is centred again, frame included, and then left where the
      // user puts it.
      if (!framed_ && isVisible() && frameGeometry().size() != size()) {
        framed_ = true;
        Centre();
        SayIfTooLarge();
      }
      break;
    case QEvent::WindowActivate:
      form_.Activate();
      break;
    default:
      break;
  }
  return QWidget::event(event);
}

}  // namespace poteri::app
