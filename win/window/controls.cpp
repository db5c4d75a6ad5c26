// SPDX-License-Identifier: GPL-3.0-or-later
#include "win/window/controls.h"

#include <commctrl.h>

#include <algorithm>
#include <set>
#include <string_view>

#include "app/layout.h"
#include "win/window/text.h"

namespace poteri::win {

namespace {

using enum Widget;
using app::IsField;

// A label before a field: on its row, to its left.
bool Before(const Element& label, const Element& field) {
  return label.kind == Label && app::OnRow(label, field) && label.left < field.left;
}

struct Kind {
  const wchar_t* windowClass;
  DWORD style;
  DWORD extendedStyle;
};

// Every control but a radio group's later buttons starts a group, so that
// the arrows move only among a group's buttons.
Kind KindOf(Widget widget) {
  constexpr DWORD kChild = WS_CHILD | WS_VISIBLE | WS_GROUP;
  switch (widget) {
    case Label:
      return {L"STATIC", kChild | SS_LEFT | SS_NOPREFIX, 0};
    case Heading:
      return {L"STATIC", kChild | SS_CENTER | SS_NOPREFIX, 0};
    case Credit:
      // Without SS_NOTIFY a static control sends no STN_CLICKED, the code Binder::Command turns
      // into a click on the field.
      return {L"STATIC", kChild | WS_TABSTOP | SS_LEFT | SS_NOPREFIX | SS_NOTIFY, 0};
    case Text:
      // Without ES_AUTOHSCROLL the edit would refuse typing once its visible width is full.
      return {L"EDIT", kChild | WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE};
    case Result:
      return {L"EDIT", kChild | WS_TABSTOP | ES_AUTOHSCROLL | ES_READONLY, WS_EX_CLIENTEDGE};
    case DropDownList:
      return {L"COMBOBOX", kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0};
    case EditableCombo:
      return {L"COMBOBOX", kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL, 0};
    case RadioGroup:
      return {L"BUTTON", kChild | BS_GROUPBOX, 0};
    case Memo:
      // Read-only, without a frame, long lines wrapped at its width.
      return {L"EDIT", kChild | WS_TABSTOP | ES_MULTILINE | ES_READONLY, 0};
  }
  return {L"STATIC", kChild, 0};
}

// The window starts at zero size and stays so until Place gives it its box. For a child window the
// menu argument carries the control's identifier.
HWND Make(const Kind& kind, const std::wstring& text, HWND parent, int id) {
  return CreateWindowExW(kind.extendedStyle, kind.windowClass, text.c_str(), kind.style, 0, 0, 0, 0,
                         parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                         GetModuleHandleW(nullptr), nullptr);
}

// Creates windows in the order of the Add calls, which becomes their order among the parent's
// children and so the Tab order. Take moves the list out, so it comes last.
class Maker {
 public:
  Maker(HWND parent, const TForm2& form) : parent_(parent), form_(form) {}

  void Add(const Element& element) {
    // The control keeps a pointer to the element, which Place reads again at each density change:
    // the page must outlive its controls.
    Control control{&element, nullptr, {}};
    if (!element.field) {
      control.window = Make(KindOf(element.kind), Wide(element.caption), parent_, nextLabel_++);
    } else {
      const Field& field = form_.*element.field;
      const int id = FieldId(form_, field);
      // The credit line gets its text at once because Place measures the window's own text. Edits
      // start empty and are filled when Binder::Bind mirrors their field.
      const std::wstring text = element.kind == Credit ? Wide(field.Text()) : std::wstring();
      control.window = Make(KindOf(element.kind), text, parent_, id);
      if (element.kind == RadioGroup)
        AddButtons(control, field, id);
    }
    controls_.push_back(std::move(control));
  }

  std::vector<Control> Take() { return std::move(controls_); }

 private:
  void AddButtons(Control& group, const Field& field, int id) {
    for (std::size_t item = 0; item < field.Items().size(); ++item) {
      // Only the first button has WS_GROUP, so the group runs on to the next control that has it.
      // No button gets WS_TABSTOP here: Binder::MirrorRadioGroup gives it to the chosen one.
      DWORD style = WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON;
      if (item == 0)
        style |= WS_GROUP;
      // For a group with id 1200 the buttons are 1201, 1202 and so on; beyond 99 buttons they
      // would run into the next field's id.
      group.buttons.push_back(Make({L"BUTTON", style, 0}, Wide(field.Items()[item]), parent_,
                                   ButtonId(id, static_cast<int>(item))));
    }
  }

  HWND parent_;
  const TForm2& form_;
  // Captions count up from 100, below kFirstFieldId, so the first 900 of them cannot share an id
  // with a field.
  int nextLabel_ = 100;
  std::vector<Control> controls_;
};

// Measures the text on one line without drawing it. The font is selected explicitly because a
// context from GetDC does not take over the one set by WM_SETFONT. DT_NOPREFIX matches the
// captions' SS_NOPREFIX, so an ampersand counts as a character.
SIZE TextSize(HWND control, HFONT font) {
  const std::wstring text = WindowText(control);
  RECT box{0, 0, 0, 0};
  HDC dc = GetDC(control);
  HGDIOBJ before = SelectObject(dc, font);
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box,
            DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(dc, before);
  ReleaseDC(control, dc);
  return {box.right - box.left, box.bottom - box.top};
}

HFONT FontOf(const Element& element, const Fonts& fonts) {
  switch (element.kind) {
    case Heading:
      return fonts.Heading();
    case Credit:
      return fonts.Credit();
    case Memo:
      return fonts.Bold();
    default:
      return fonts.Window();
  }
}

// A combo box is as tall as its closed field; the height it is given also
// bounds its open list, which shows as many rows as the element asks for.
void PlaceCombo(const Control& control, RECT box, const Scale& scale) {
  HWND combo = control.window;
  const int edge = GetSystemMetricsForDpi(SM_CYEDGE, scale.Dpi());
  // Index -1 sets the height of the closed field, not of the list's rows. With a box 21 pixels
  // high and an edge of 2, it is 21 - 4 - 2 = 15.
  SendMessageW(combo, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1),
               (box.bottom - box.top) - 2 * edge - 2);
  const auto row = static_cast<int>(SendMessageW(combo, CB_GETITEMHEIGHT, 0, 0));
  const int rows = std::max(control.element->listRows, 1);
  SendMessageW(combo, CB_SETMINVISIBLE, static_cast<WPARAM>(rows), 0);
  // Eight rows of 13 pixels add 8 * 13 + 2 = 106 to the height; the closed field does not grow.
  box.bottom += rows * row + 2;
  SetWindowPos(combo, nullptr, box.left, box.top, box.right - box.left, box.bottom - box.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

// The buttons fill the frame in one column, each as tall as the others.
void PlaceRadioGroup(const Control& control, RECT box, const Scale& scale) {
  const int count = static_cast<int>(control.buttons.size());
  const int top = box.top + scale(2);
  const int height = (box.bottom - box.top) - scale(4);
  for (int item = 0; item < count; ++item) {
    // Multiplying before dividing spreads the remainder and makes each button end where the next
    // begins: 50 pixels for 3 buttons give edges 0, 16, 33 and 50. With no buttons the loop never
    // runs, so nothing is divided by zero.
    const int from = top + height * item / count;
    const int to = top + height * (item + 1) / count;
    SetWindowPos(control.buttons[item], nullptr, box.left + scale(8), from,
                 (box.right - box.left) - scale(12), to - from, SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

}  // namespace

// The third field has place 2 and gets 1000 + 100 * 2 = 1200. The field must belong to the form: a
// stranger would get the id just past the last field's.
int FieldId(const Form& form, const Field& field) {
  const auto& fields = form.Fields();
  const auto place = std::ranges::find(fields, &field) - fields.begin();
  return kFirstFieldId + kFieldIdStep * static_cast<int>(place);
}

std::vector<Control> MakeControls(const app::Page& page, HWND parent, const TForm2& form) {
  std::vector<const Element*> stops;
  for (const Element& element : page.elements) {
    if (element.tabOrder >= 0)
      stops.push_back(&element);
  }
  // Elements with an equal tabOrder keep their order on the page.
  std::ranges::stable_sort(stops, {}, &Element::tabOrder);
  Maker maker(parent, form);
  std::set<const Element*> made;
  const auto add = [&](const Element& element) {
    // An element can be reached as a stop, as a label and in the last pass; the set lets only the
    // first create its window.
    if (made.insert(&element).second)
      maker.Add(element);
  };
  for (const Element* stop : stops) {
    if (IsField(*stop)) {
      std::vector<const Element*> labels;
      for (const Element& element : page.elements) {
        if (Before(element, *stop) && !made.contains(&element))
          labels.push_back(&element);
      }
      // Going left to right puts the nearest label directly before the field. With labels at 10
      // and 80 and the field at 150, the one at 80 is made last and names it.
      std::ranges::sort(labels, {}, &Element::left);
      for (const Element* label : labels) add(*label);
    }
    add(*stop);
  }
  // What remains has a negative tabOrder and was not taken as a field's label.
  for (const Element& element : page.elements) add(element);
  return maker.Take();
}

void Place(const std::vector<Control>& controls, const Scale& scale, const Fonts& fonts) {
  for (const Control& control : controls) {
    const Element& element = *control.element;
    HFONT font = FontOf(element, fonts);
    // The font goes in before PlaceCombo asks for the row height, which depends on it. FALSE
    // leaves the repainting to the loop at the end.
    SendMessageW(control.window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    for (HWND button : control.buttons)
      SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(fonts.Window()), FALSE);
    RECT box = scale.Of({element.left, element.top, element.width, element.height});
    switch (element.kind) {
      case Label:
      case Heading:
      case Credit: {
        // Captions take the width their text needs, so that a wider face
        // never cuts them.
        const SIZE text = TextSize(control.window, font);
        // The box only grows: a text of 90 pixels widens a box of 60 to 90, while one of 40 leaves
        // it at 60.
        box.right = std::max(box.right, box.left + text.cx);
        box.bottom = std::max(box.bottom, box.top + text.cy);
        break;
      }
      case DropDownList:
      case EditableCombo:
        PlaceCombo(control, box, scale);
        // PlaceCombo has already set the position; the call below would cut off the height
        // reserved for the open list.
        continue;
      case RadioGroup:
        PlaceRadioGroup(control, box, scale);
        break;
      default:
        break;
    }
    SetWindowPos(control.window, nullptr, box.left, box.top, box.right - box.left,
                 box.bottom - box.top, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // Repainting waits until every control has its font and place.
  for (const Control& control : controls) {
    InvalidateRect(control.window, nullptr, TRUE);
    for (HWND button : control.buttons) InvalidateRect(button, nullptr, TRUE);
  }
}

}  // namespace poteri::win
