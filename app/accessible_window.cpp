// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/accessible_window.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <QTabBar>
#include <QWidget>

namespace poteri::app {

namespace {

// Describes one window and its page tabs to screen readers through Qt's accessibility interfaces.
// DescribeMainWindow installs Describe as a factory, which Qt consults whenever it needs an
// object's interface, falling back to its own on null. The tab bar's interface makes a child for a
// tab when first asked and keeps its id, so later queries and selection events speak of the same
// child.
const QString kMainWindow = QStringLiteral("Form2");

// A tab's text without the "&" that marks its mnemonic; "&&" is an "&".
QString WithoutMnemonic(const QString& text) {
  QString plain;
  for (qsizetype i = 0; i < text.size(); ++i) {
    // Skipping one "&" and copying what follows handles both cases: "&Open" gives "Open", "A && B"
    // gives "A & B". A lone "&" at the end is kept.
    if (text[i] == u'&' && i + 1 < text.size())
      ++i;
    plain += text[i];
  }
  return plain;
}

// An interface the toolkit made before the factory was there is made again.
void Renew(QObject& object, bool (*made)(QAccessibleInterface&)) {
  // The query returns the cached interface or makes one through the factory, so the factory must
  // be installed first. One that passes the made test is left alone.
  QAccessibleInterface* cached = QAccessible::queryAccessibleInterface(&object);
  if (cached && !made(*cached))
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(cached));
}

// One page tab: its state says whether its page is in front.
class PageTab : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  PageTab(QTabBar& bar, int index) : bar_(&bar), index_(index) {}

  // Clients may hold a tab's interface after the bar is destroyed, which nulls the QPointer, or
  // after tabs are removed, which leaves the index past the end.
  bool isValid() const override { return bar_ && index_ < bar_->count(); }
  QObject* object() const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(bar_.data());
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text t) const override {
    if (!isValid())
      return {};
    switch (t) {
      case QAccessible::Name:
        return WithoutMnemonic(bar_->tabText(index_));
      case QAccessible::Description:
        return bar_->tabToolTip(index_);
      default:
        return {};
    }
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    if (!isValid())
      return {};
    const QRect tab = bar_->tabRect(index_);
    // tabRect is in the bar's coordinates, while accessibility rectangles are in screen
    // coordinates.
    return QRect(bar_->mapToGlobal(tab.topLeft()), tab.size());
  }
  QAccessible::Role role() const override { return QAccessible::PageTab; }
  QAccessible::State state() const override {
    QAccessible::State state;
    if (!isValid()) {
      state.invalid = true;
      return state;
    }
    // Starts from the bar's flags, so that a disabled bar gives disabled tabs; the flags set below
    // replace the bar's.
    state = parent()->state();
    state.focusable = false;
    state.selectable = true;
    state.selected = index_ == bar_->currentIndex();
    state.focused = state.selected;
    state.invisible = !bar_->isTabVisible(index_);
    return state;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    // The result travels as void*, so the cast must pick the action base here: with two bases its
    // address differs from that of this.
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                : nullptr;
  }
  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& action) override {
    if (isValid() && action == pressAction())
      bar_->setCurrentIndex(index_);
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  QPointer<QTabBar> bar_;
  int index_;
};

class PageTabs : public QAccessibleWidget {
 public:
  explicit PageTabs(QTabBar* bar) : QAccessibleWidget(bar, QAccessible::PageTabList) {}
  ~PageTabs() override {
    // Registered interfaces belong to Qt's registry, so they are removed by id, not deleted
    // directly.
    for (const QAccessible::Id id : tabs_) QAccessible::deleteAccessibleInterface(id);
  }

  int childCount() const override { return Bar().count(); }
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= Bar().count())
      return nullptr;
    // A tab must keep one interface, since indexOfChild compares pointers. Tabs not yet asked for
    // are unknown there and give -1.
    if (const auto known = tabs_.constFind(index); known != tabs_.constEnd())
      return QAccessible::accessibleInterface(*known);
    auto* tab = new PageTab(Bar(), index);
    tabs_.insert(index, QAccessible::registerAccessibleInterface(tab));
    return tab;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    for (auto tab = tabs_.constBegin(); tab != tabs_.constEnd(); ++tab) {
      if (QAccessible::accessibleInterface(tab.value()) == child)
        return tab.key();
    }
    return -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    const int index = Bar().tabAt(Bar().mapFromGlobal(QPoint(x, y)));
    return index >= 0 ? child(index) : nullptr;
  }

 private:
  QTabBar& Bar() const { return *static_cast<QTabBar*>(widget()); }

  mutable QHash<int, QAccessible::Id> tabs_;
};

QAccessibleInterface* Describe(const QString& key, QObject* object) {
  // Qt passes the object's class name, then those of its base classes, until a factory answers.
  // The parent's name singles out this bar among others.
  if (key == QLatin1String("QTabBar") && object->parent() &&
      object->parent()->objectName() == QLatin1String("PageControl1"))
    return new PageTabs(static_cast<QTabBar*>(object));
  if (object->objectName() == kMainWindow && object->isWidgetType() &&
      static_cast<QWidget*>(object)->isWindow())
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
  return nullptr;
}

}  // namespace

void DescribeMainWindow(QWidget& window, QTabBar& tabs) {
  static const bool installed = [] {
    QAccessible::installFactory(&Describe);
    return true;
  }();
  (void)installed;
  Renew(tabs, [](QAccessibleInterface& made) { return dynamic_cast<PageTabs*>(&made) != nullptr; });
  Renew(window, [](QAccessibleInterface& made) { return made.role() == QAccessible::Window; });
  // The title is read once, so it must be set before this call.
  window.setAccessibleName(window.windowTitle().trimmed());
  // The tab left and the tab come to the front, as a screen reader hears of
  // a selection that moves.
  QObject::connect(
      &tabs, &QTabBar::currentChanged, &tabs,
      [&tabs, last = tabs.currentIndex()](int current) mutable {
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&tabs);
        if (!list)
          return;
        // Going from tab 0 to tab 2 sends SelectionRemove for 0, then SelectionAdd for 2. An index
        // of -1, as in an empty bar, has no child and is skipped.
        for (const auto& [index, type] : {std::pair{last, QAccessible::SelectionRemove},
                                          std::pair{current, QAccessible::SelectionAdd}}) {
          if (QAccessibleInterface* tab = list->child(index)) {
            QAccessibleEvent event(tab, type);
            QAccessible::updateAccessibility(&event);
          }
        }
        last = current;
      });
}

}  // namespace poteri::app
