// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/look/slate_style.h"

#include <QComboBox>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOption>
#include <QTabBar>

namespace poteri::app {

namespace {

const QColor kLine(0x94, 0xa3, 0xb5);
const QColor kFocusLine(0x3c, 0x98, 0xc4);
const QColor kAccent(0x4a, 0xa3, 0xc8);
const QColor kFace(0xe3, 0xe8, 0xee);
const QColor kGroupFace(0xe8, 0xed, 0xf2);
const QColor kReadOnlyField(0xf6, 0xf8, 0xfa);
const QColor kDisabledField(0xee, 0xf1, 0xf4);

// Tabs: space between the caption and the border, and the tab's own margins.
constexpr QMargins kTabPadding(7, 3, 7, 4);
constexpr int kTabGap = 1;                        // right of every tab
constexpr int kTabDrop = 2;                       // above a tab that is not chosen
constexpr int kTabRadius = 4;                     // top corners
constexpr QMargins kTabFocusMargins(4, 1, 4, 2);  // the focus line round the caption
constexpr int kChosenTopLine = 2;                 // the aqua line over the chosen tab
constexpr int kFieldRadius = 2;
constexpr int kFieldPadding = 2;  // left and right of a field's text
constexpr int kGroupRadius = 3;

// A box as CSS draws it: the border rectangle, the border's width on each
// side, the radius of each corner and one colour per side.
struct Box {
  QRect rect;
  int top = 1, right = 1, bottom = 1, left = 1;
  int topLeft = 0, topRight = 0, bottomLeft = 0, bottomRight = 0;
  QColor topColor = kLine, sideColor = kLine;

  bool Rounded() const { return topLeft || topRight || bottomLeft || bottomRight; }
};

// The outline of the background: along the middle of the border, round at
// the corners, so that the border's antialiased arcs cover its edge.
QPainterPath BackgroundPath(const Box& box) {
  const QRectF r(box.rect);
  QPainterPath path;
  qreal y = r.y() + box.top / 2.0;
  path.moveTo(r.x() + box.topLeft, y);
  path.lineTo(r.right() - box.topRight, y);
  qreal x = r.right() - box.right / 2.0;
  path.arcTo(x - 2 * box.topRight + box.right, y, 2 * box.topRight - box.right,
             2 * box.topRight - box.top, 90, -90);
  path.lineTo(x, r.bottom() - box.bottomRight);
  y = r.bottom() - box.bottom / 2.0;
  path.arcTo(x - 2 * box.bottomRight + box.right, y - 2 * box.bottomRight + box.bottom,
             2 * box.bottomRight - box.right, 2 * box.bottomRight - box.bottom, 0, -90);
  path.lineTo(r.x() + box.bottomLeft, y);
  x = r.left() + box.left / 2.0;
  path.arcTo(x, r.bottom() - 2 * box.bottomLeft + box.bottom / 2, 2 * box.bottomLeft - box.left,
             2 * box.bottomLeft - box.bottom, 270, -90);
  path.lineTo(x, r.top() + box.topLeft);
  path.arcTo(x, r.top() + box.top / 2, 2 * box.topLeft - box.left, 2 * box.topLeft - box.top, 180,
             -90);
  path.closeSubpath();
  return path;
}

void FillBackground(QPainter& painter, const Box& box, const QBrush& brush) {
  if (!box.Rounded()) {
    painter.fillRect(box.rect, brush);
    return;
  }
  painter.fillPath(BackgroundPath(box), brush);
}

// A quarter of a corner's round as a pen of the border's width draws it.
void Arc(QPainter& painter, const QRectF& square, int start, int span, qreal width,
         const QColor& color) {
  QPen pen(color, width, Qt::SolidLine, Qt::SquareCap);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  painter.drawArc(square, start * 16, span * 16);
}

// The straight part of one side as a filled band.
void Band(QPainter& painter, qreal x1, qreal y1, qreal x2, qreal y2, const QColor& color) {
  painter.setPen(Qt::NoPen);
  painter.setBrush(color);
  painter.drawRect(QRectF(x1, y1, x2 - x1, y2 - y1));
}

// The sides in the order CSS paints them, each with the halves of the rounded
// corners at its ends: bottom, right, left, top.
void DrawBorder(QPainter& painter, const Box& box) {
  const QRectF r(box.rect);
  const qreal left = r.x(), top = r.y(), right = r.x() + r.width(), bottom = r.y() + r.height();
  if (box.bottom > 0) {
    const qreal x1 = left + box.bottomLeft, x2 = right - box.bottomRight;
    const qreal y1 = bottom - box.bottom, w = box.bottom;
    Band(painter, x1, y1, x2, bottom, box.sideColor);
    if (box.bottomLeft)
      Arc(painter,
          QRectF(x1 - box.bottomLeft + w / 2, bottom - 2 * box.bottomLeft + w / 2,
                 2 * box.bottomLeft - w, 2 * box.bottomLeft - w),
          -90, -45, w, box.sideColor);
    if (box.bottomRight)
      Arc(painter,
          QRectF(x2 - box.bottomRight + w / 2, bottom - 2 * box.bottomRight + w / 2,
                 2 * box.bottomRight - w, 2 * box.bottomRight - w),
          -90, 45, w, box.sideColor);
  }
  if (box.right > 0) {
    const qreal y1 = top + box.topRight, y2 = bottom - box.bottomRight, w = box.right;
    Band(painter, right - w, y1, right, y2, box.sideColor);
    if (box.topRight)
      Arc(painter,
          QRectF(right - 2 * box.topRight + w / 2, y1 - box.topRight + w / 2, 2 * box.topRight - w,
                 2 * box.topRight - w),
          45, -45, w, box.sideColor);
    if (box.bottomRight)
      Arc(painter,
          QRectF(right - 2 * box.bottomRight + w / 2, y2 - box.bottomRight + w / 2,
                 2 * box.bottomRight - w, 2 * box.bottomRight - w),
          315, 45, w, box.sideColor);
  }
  if (box.left > 0) {
    const qreal y1 = top + box.topLeft, y2 = bottom - box.bottomLeft, w = box.left;
    Band(painter, left, y1, left + w, y2, box.sideColor);
    if (box.topLeft)
      Arc(painter,
          QRectF(left + w / 2, y1 - box.topLeft + w / 2, 2 * box.topLeft - w, 2 * box.topLeft - w),
          135, 45, w, box.sideColor);
    if (box.bottomLeft)
      Arc(painter,
          QRectF(left + w / 2, y2 - box.bottomLeft + w / 2, 2 * box.bottomLeft - w,
                 2 * box.bottomLeft - w),
          180, 45, w, box.sideColor);
  }
  if (box.top > 0) {
    const qreal x1 = left + box.topLeft, x2 = right - box.topRight, w = box.top;
    Band(painter, x1, top, x2, top + w, box.topColor);
    if (box.topLeft)
      Arc(painter,
          QRectF(x1 - box.topLeft + w / 2, top + w / 2, 2 * box.topLeft - w, 2 * box.topLeft - w),
          135, -45, w, box.topColor);
    if (box.topRight)
      Arc(painter,
          QRectF(x2 - box.topRight + w / 2, top + w / 2, 2 * box.topRight - w,
                 2 * box.topRight - w),
          45, 45, w, box.topColor);
  }
}

void Paint(QPainter& painter, const Box& box, const QBrush& background) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  FillBackground(painter, box, background);
  DrawBorder(painter, box);
  painter.restore();
}

QBrush VerticalGradient(const QColor& top, const QColor& bottom) {
  QLinearGradient gradient(0, 0, 0, 1);
  gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
  gradient.setColorAt(0, top);
  gradient.setColorAt(1, bottom);
  return gradient;
}

bool Chosen(const QStyleOption& option) {
  return option.state & QStyle::State_Selected;
}

// The tab's box inside the rectangle the tab bar gives it: a gap on the right,
// the chosen tab one pixel over the page's top line, the others lower.
Box TabBox(const QStyleOptionTab& tab) {
  Box box;
  box.topLeft = box.topRight = kTabRadius;
  box.bottom = 0;
  if (Chosen(tab)) {
    box.rect = tab.rect.adjusted(0, 0, -kTabGap, 1);
    box.top = kChosenTopLine;
    box.topColor = kAccent;
  } else {
    box.rect = tab.rect.adjusted(0, kTabDrop, -kTabGap, 0);
  }
  return box;
}

QRect TabCaptionRect(const QStyleOptionTab& tab) {
  const Box box = TabBox(tab);
  return box.rect.adjusted(box.left, box.top, -box.right, -box.bottom) - kTabPadding;
}

// Focus is shown once the keyboard is in use, as for the other controls.
bool ShowsFocus(const QStyleOption& option) {
  return (option.state & QStyle::State_HasFocus) &&
         (option.state & QStyle::State_KeyboardFocusChange);
}

// A line in the fields' focus colour round the chosen tab's caption, in the
// tab's padding.
void DrawTabFocus(QPainter& painter, const QStyleOptionTab& tab) {
  Box ring;
  ring.rect = TabCaptionRect(tab) + kTabFocusMargins;
  ring.topLeft = ring.topRight = ring.bottomLeft = ring.bottomRight = kFieldRadius;
  ring.topColor = ring.sideColor = kFocusLine;
  Paint(painter, ring, Qt::NoBrush);
}

QBrush TabFace(const QStyleOptionTab& tab) {
  if (Chosen(tab))
    return VerticalGradient(Qt::white, kFace);
  if (tab.state & QStyle::State_MouseOver)
    return VerticalGradient(QColor(0xf8, 0xfb, 0xfd), QColor(0xdc, 0xe6, 0xef));
  return VerticalGradient(QColor(0xf3, 0xf6, 0xf9), QColor(0xd3, 0xdc, 0xe6));
}

QColor FieldFace(const QStyleOption& option) {
  if (option.state & QStyle::State_ReadOnly)
    return kReadOnlyField;
  if (!(option.state & QStyle::State_Enabled))
    return kDisabledField;
  return Qt::white;
}

// The text field of an editable list, which the list frames and pads.
bool InsideList(const QWidget* widget) {
  return widget && qobject_cast<const QComboBox*>(widget->parentWidget());
}

bool TabsOnTop(const QStyleOption* option) {
  const auto* frame = qstyleoption_cast<const QStyleOptionTabWidgetFrame*>(option);
  return frame && frame->shape == QTabBar::RoundedNorth;
}

}  // namespace

SlateStyle::SlateStyle() : QProxyStyle(QStringLiteral("Fusion")) {}

// A tab under the mouse lights up, so the tab bar must hear of the mouse.
void SlateStyle::polish(QWidget* widget) {
  QProxyStyle::polish(widget);
  if (qobject_cast<QTabBar*>(widget))
    widget->setAttribute(Qt::WA_Hover);
}

void SlateStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                               QPainter* painter, const QWidget* widget) const {
  switch (element) {
    case PE_FrameTabWidget: {
      Box pane;
      pane.rect = option->rect;
      Paint(*painter, pane, kFace);
      return;
    }
    case PE_PanelLineEdit: {
      // A field inside a list is drawn with the list.
      const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
      if (!frame || frame->lineWidth <= 0 || InsideList(widget))
        break;
      Box field;
      field.rect = option->rect;
      field.topLeft = field.topRight = field.bottomLeft = field.bottomRight = kFieldRadius;
      if (option->state & State_HasFocus)
        field.topColor = field.sideColor = kFocusLine;
      Paint(*painter, field, FieldFace(*option));
      return;
    }
    default:
      break;
  }
  QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void SlateStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const {
  const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option);
  if (tab && element == CE_TabBarTabShape) {
    Paint(*painter, TabBox(*tab), TabFace(*tab));
    return;
  }
  if (tab && element == CE_TabBarTabLabel) {
    drawItemText(painter, TabCaptionRect(*tab), Qt::AlignCenter | Qt::TextShowMnemonic,
                 tab->palette, tab->state & State_Enabled, tab->text, QPalette::WindowText);
    if (ShowsFocus(*tab))
      DrawTabFocus(*painter, *tab);
    return;
  }
  QProxyStyle::drawControl(element, option, painter, widget);
}

void SlateStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                    QPainter* painter, const QWidget* widget) const {
  if (control == CC_GroupBox) {
    Box group;
    group.rect = option->rect;
    group.topLeft = group.topRight = group.bottomLeft = group.bottomRight = kGroupRadius;
    Paint(*painter, group, kGroupFace);
    return;
  }
  QProxyStyle::drawComplexControl(control, option, painter, widget);
}

QRect SlateStyle::subElementRect(SubElement element, const QStyleOption* option,
                                 const QWidget* widget) const {
  switch (element) {
    case SE_LineEditContents:
      if (InsideList(widget))
        break;
      return option->rect.adjusted(1 + kFieldPadding, 1, -1 - kFieldPadding, -1);
    case SE_TabWidgetTabBar:
    case SE_TabWidgetTabPane:
    case SE_TabWidgetTabContents: {
      if (!TabsOnTop(option))
        break;
      const auto& frame = *qstyleoption_cast<const QStyleOptionTabWidgetFrame*>(option);
      const QRect& r = frame.rect;
      const int bar = frame.tabBarSize.height();
      if (element == SE_TabWidgetTabBar)
        return QRect(r.topLeft(), QSize(qMin(frame.tabBarSize.width(), r.width()), bar));
      // The page's top line runs under the tabs' last row of pixels.
      const QRect pane = r.adjusted(0, bar - 1, 0, 0);
      return element == SE_TabWidgetTabPane ? pane : pane.adjusted(1, 1, -1, -1);
    }
    default:
      break;
  }
  return QProxyStyle::subElementRect(element, option, widget);
}

QRect SlateStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                 SubControl subControl, const QWidget* widget) const {
  if (control == CC_GroupBox) {
    switch (subControl) {
      case SC_GroupBoxFrame:
        return option->rect;
      case SC_GroupBoxContents:
        return option->rect.adjusted(1, 1, -1, -1);
      default:
        return {};
    }
  }
  return QProxyStyle::subControlRect(control, option, subControl, widget);
}

QSize SlateStyle::sizeFromContents(ContentsType type, const QStyleOption* option,
                                   const QSize& contents, const QWidget* widget) const {
  if (type == CT_TabBarTab) {
    // Every tab as high as one that is not chosen: caption, padding, top
    // border and the drop above it.
    return contents + QSize(kTabPadding.left() + kTabPadding.right() + 2 + kTabGap,
                            kTabPadding.top() + kTabPadding.bottom() + 1 + kTabDrop);
  }
  return QProxyStyle::sizeFromContents(type, option, contents, widget);
}

int SlateStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                            const QWidget* widget) const {
  switch (metric) {
    // The tabs' own padding and borders replace Fusion's spacing and shifts.
    case PM_TabBarTabHSpace:
    case PM_TabBarTabVSpace:
    case PM_TabBarTabShiftHorizontal:
    case PM_TabBarTabShiftVertical:
      return 0;
    default:
      return QProxyStyle::pixelMetric(metric, option, widget);
  }
}

int SlateStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                          QStyleHintReturn* returnData) const {
  // Lists open as plain lists below the field, with as many rows as asked.
  if (hint == SH_ComboBox_Popup)
    return 0;
  return QProxyStyle::styleHint(hint, option, widget, returnData);
}

}  // namespace poteri::app
