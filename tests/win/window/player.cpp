// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/win/window/player.h"

#include <commctrl.h>

#include <algorithm>
#include <thread>

#include "app/layout.h"
#include "calc/description.h"
#include "calc/tabs.h"
#include "form/utf8.h"
#include "os/windows_text.h"
#include "win/window/controls.h"
#include "win/window/text.h"

namespace poteri::win::test {

namespace {

using namespace std::chrono_literals;

// Keys that join one search of a list are typed within this of each other.
constexpr auto kSearchInterval = 600ms;

// Keys typed into the numeric fields: what the key filter passes, what it
// swallows (a letter, signs, space, Enter, Escape, the paste and undo keys),
// and Alt with a digit.
const std::u32string kTextKeys =
    U"0123456789012345678901234567890123456789,.,.\b\b=-a \x1b\r\x16\x1a\uE005\uE001";
// Keys typed into a list: the first letters of items and more, digits and
// separators for the section list, and the control keys.
const std::u32string kListKeys = U"МеНоОТДЧГалкСПФрзв0123456,.\b\x1b\r";
// Texts pasted over a selection: numbers in the forms the reading rule takes
// and texts it refuses.
const std::vector<std::u32string> kPastes = {
    U"0", U",", U"1,5", U"12", U"-5", U" 12 ", U"1E3", U"x", U"12,5,3", U"2,50", U"100", U"0,92",
    U"220", U"35", U"Медь", U"1.5", U"12=", U"1e-5", U"300,0", U"0,0001",
    // A character of two UTF-16 units, after which carets count differently.
    U"1\U0001F600"};

// Makes typed keys readable in a failure's story: Backspace appears as "<8>", Alt with 5 as
// "<Alt+5>", and other characters as themselves in UTF-8.
std::string Quoted(const std::u32string& text) {
  std::string quoted = "\"";
  for (const char32_t c : text) {
    if (c >= kAltDigit && c < kAltDigit + 10)
      quoted += "<Alt+" + std::to_string(c - kAltDigit) + ">";
    else if (c < U' ')
      quoted += "<" + std::to_string(static_cast<int>(c)) + ">";
    else
      quoted += ToUtf8(std::u32string(1, c));
  }
  return quoted + "\"";
}

// Ten code points from kAltDigit on stand for Alt with 0 to 9, so subtracting kAltDigit gives the
// digit.
bool IsAltDigit(char32_t key) {
  return key >= kAltDigit && key < kAltDigit + 10;
}

// The item a combo box marks as chosen: the field's, except that the
// editable combo marks the item its text names.
int ShownItem(const Field& field) {
  // The first item equal to the text counts; when the text names no item, the field's own index is
  // used.
  if (field.Kind() == FieldKind::EditableCombo) {
    const auto named = std::ranges::find(field.Items(), field.Text());
    if (named != field.Items().end())
      return static_cast<int>(named - field.Items().begin());
  }
  return field.ItemIndex();
}

// Joins a memo's lines with CR LF between them and none after the last, to compare with the text
// read from the window.
std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : "\r\n") + line;
  return text;
}

// Indexed by a turn's index, so the order has to match the cases of TurnKeyOf.
const std::vector<std::string> kTurnKeys = {"Ctrl+Tab", "Ctrl+Shift+Tab", "Ctrl+PgDn", "Ctrl+PgUp"};

// The key to press with Ctrl, whether Shift is held too, and how many pages it moves: 1 forward or
// -1 back.
struct TurnKey {
  WORD key;
  bool shift;
  int step;
};

TurnKey TurnKeyOf(int index) {
  switch (index) {
    case 0:
      return {VK_TAB, false, 1};
    case 1:
      return {VK_TAB, true, -1};
    case 2:
      return {VK_NEXT, false, 1};
    default:
      return {VK_PRIOR, false, -1};
  }
}

bool IsOpen(HWND combo) {
  return SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0) != 0;
}

}  // namespace

// Counted over all players of the process; OpenList adds one for each click it has to repeat.
int repeatedClicks = 0;

// One line of the story a failure tells. An unset length reads "end", but actions in the history
// have been through Apply, which puts a number there for actions on a field.
std::string Action::Describe() const {
  std::string at;
  if (kind == Kind::Type || kind == Kind::Delete || kind == Kind::Paste)
    at = " at " + std::to_string(start) + "+" + (length ? std::to_string(*length) : "end");
  const std::string how = way ? " (mouse or menu)" : "";
  switch (kind) {
    case Kind::Type:
      return "type " + field + " " + Quoted(text) + at + how;
    case Kind::Delete:
      return "delete " + field + at + how;
    case Kind::Paste:
      return "paste " + field + " " + Quoted(text) + at + how;
    case Kind::Choose:
      return "choose " + field + " item " + std::to_string(index) + how;
    case Kind::Focus:
      return "focus " + field;
    case Kind::Open:
      return "open " + field;
    case Kind::Turn:
      return "turn the page with " + kTurnKeys[static_cast<std::size_t>(index)] + " from " +
             (field.empty() ? "the row of tabs" : field);
  }
  return {};
}

// Gives the first page whose layout holds the field, or -1 when no page does.
int PageOf(Member field) {
  for (std::size_t page = 0; page < app::Pages().size(); ++page) {
    for (const Element& element : app::Pages()[page].elements) {
      if (element.field == field)
        return static_cast<int>(page);
    }
  }
  return -1;
}

// Plays the action on the form without a window and returns what each typed key should leave
// there, for PlayInWindow to compare. The action is changed: an unset length is replaced by the
// number of characters up to the end, so that the window gets the same selection.
std::vector<KeyResult> Apply(Headless& form, Action& action) {
  // Sets this action apart from the one before, so that its first key does not join an earlier
  // search of a list.
  form.Advance(1s);
  std::vector<KeyResult> keys;
  // A turn made from the row of tabs names no field to look up.
  if (action.field.empty())
    return keys;
  Field& field = form.Form().*FieldNamed(action.field);
  // Selections count characters, not the bytes of the UTF-8 text. With 5 characters a start of 2
  // gives a length of 3; the minimum keeps a start past the end from wrapping below zero and gives
  // 0.
  const std::size_t size = ToUtf32(field.Text()).size();
  if (!action.length)
    action.length = size - std::min(action.start, size);
  Selection selection{action.start, *action.length};
  switch (action.kind) {
    case Action::Kind::Type:
      for (const char32_t key : action.text) {
        // Alt with a digit reaches only a field with a key filter, as the plain digit. A result is
        // recorded even when nothing is typed, because PlayInWindow pairs results and keys by
        // position.
        if (!IsAltDigit(key))
          form.Form().TypeKey(field, key, selection);
        else if (field.HasKeyFilter())
          form.Form().TypeKey(field, U'0' + (key - kAltDigit), selection);
        // The boxes are taken after each key, so each belongs to the key that raised it and none
        // is left for Play to expect again.
        keys.push_back({field.Text(), selection, form.TakeBoxes()});
        form.Advance(30ms);
      }
      break;
    case Action::Kind::Delete:
      form.Form().PressDelete(field, selection);
      break;
    case Action::Kind::Paste: {
      // EditText takes the whole new text, so the paste is worked out here: "1,5" over the one
      // character at 1 of "220" gives "21,50". Start and length are cut to the text, as replace
      // throws for a start past its end.
      std::u32string text = ToUtf32(field.Text());
      const std::size_t start = std::min(selection.start, text.size());
      text.replace(start, std::min(selection.length, text.size() - start), action.text);
      form.Form().EditText(field, ToUtf8(text));
      break;
    }
    case Action::Kind::Choose:
      form.Form().ChooseItem(field, action.index);
      break;
    // These leave the form's fields as they are; only the window has something to do.
    case Action::Kind::Focus:
    case Action::Kind::Open:
    case Action::Kind::Turn:
      break;
  }
  return keys;
}

// Tells whether the keys typed into a list could form one search in the window as well. An error
// box before the last key has to be closed first, which takes real time that the form's clock does
// not see; a box after the last key disturbs nothing. The check for no keys keeps the end from
// being stepped back in an empty list.
bool SearchedInTime(const Action& action, const std::vector<KeyResult>& keys,
                    const Headless& form) {
  if (action.kind != Action::Kind::Type ||
      (form.Form().*FieldNamed(action.field)).Kind() != FieldKind::DropDownList) {
    return true;
  }
  return std::none_of(keys.begin(), keys.empty() ? keys.end() : keys.end() - 1,
                      [](const KeyResult& key) { return !key.boxes.empty(); });
}

// Keeps references only, so the program and the form must outlive the player.
Player::Player(Program& program, Headless& form) : program_(program), form_(form) {}

// Looks a control up once and remembers it by its id. A control that was not found is remembered
// as null too, and Differences reports it.
HWND Player::ControlOf(const Field& field) const {
  const int id = FieldId(form_.Form(), field);
  auto [known, added] = controls_.try_emplace(id, nullptr);
  if (added)
    known->second = program_.Control(id);
  return known->second;
}

// The text and caret of an editable combo belong to its child edit control, so clicks and
// selection messages have to go there.
HWND Player::EditOf(const Field& field) const {
  HWND control = ControlOf(field);
  if (field.Kind() == FieldKind::EditableCombo)
    return FindWindowExW(control, nullptr, L"Edit", nullptr);
  return control;
}

// Buttons share the map of ControlOf, so their ids must differ from those of the fields.
HWND Player::ButtonOf(const Field& field, int item) const {
  const int id = ButtonId(FieldId(form_.Form(), field), item);
  auto [known, added] = controls_.try_emplace(id, nullptr);
  if (added)
    known->second = program_.Control(id);
  return known->second;
}

HWND Player::Tabs() const {
  return FindWindowExW(program_.Main(), nullptr, L"SysTabControl32", nullptr);
}

std::string Player::Story() const {
  std::string story = "\n  after:";
  for (const Action& action : history_) story += "\n    " + action.Describe();
  return story;
}

// Turns a character of the key tables into the key press that makes it, so that the window's own
// key handling is tested.
void Player::TypeKey(char32_t key) const {
  // The virtual-key codes of the digits are their ASCII codes.
  if (key >= U'0' && key <= U'9') {
    program_.Press(static_cast<WORD>(key));
    return;
  }
  if (IsAltDigit(key)) {
    program_.Press(static_cast<WORD>('0' + (key - kAltDigit)), {VK_MENU});
    return;
  }
  switch (key) {
    case U',':
      return program_.Press(VK_OEM_COMMA);
    case U'.':
      return program_.Press(VK_OEM_PERIOD);
    case U'=':
      return program_.Press(VK_OEM_PLUS);
    case U'-':
      return program_.Press(VK_OEM_MINUS);
    case U' ':
      return program_.Press(VK_SPACE);
    case U'a':
      return program_.Press('A');
    case U'\b':
      return program_.Press(VK_BACK);
    case U'\x1b':
      return program_.Press(VK_ESCAPE);
    case U'\r':
      return program_.Press(VK_RETURN);
    // The control characters of the tables stand for the key chords that produce them: 0x16 is
    // Ctrl+V and 0x1A is Ctrl+Z.
    case U'\x16':
      return program_.Press('V', {VK_CONTROL});
    case U'\x1a':
      return program_.Press('Z', {VK_CONTROL});
    default:
      return program_.Type(key);
  }
}

// The form goes first, because its results are what the window is held to, then the window, then a
// comparison of the two. The action is taken by value, since Apply fills in its length.
void Player::Play(Action action) {
  const std::vector<KeyResult> keys = Apply(form_, action);
  // What is left here comes from deleting, pasting or choosing; the boxes of typed keys are
  // already in their results.
  const std::vector<std::string> boxes = form_.TakeBoxes();
  // Recorded before the window plays it, so that the story of a failure ends with the action that
  // failed.
  history_.push_back(action);
  try {
    PlayInWindow(action, keys, boxes);
  } catch (const Failure& failure) {
    throw Failure{failure.what + Story()};
  }
  // Adding 3 keeps the remainder from going negative: a step of -1 from page 0 gives 2.
  if (action.kind == Action::Kind::Turn)
    page_ = (page_ + TurnKeyOf(action.index).step + 3) % 3;
  Check();
}

void Player::PlayInWindow(const Action& action, const std::vector<KeyResult>& keys,
                          const std::vector<std::string>& boxes) {
  // Handled before the field is looked up, as a turn may name none; the focus then stays where it
  // is.
  if (action.kind == Action::Kind::Turn) {
    if (!action.field.empty())
      program_.ClickCentre(EditOf(form_.Form().*FieldNamed(action.field)));
    const TurnKey turn = TurnKeyOf(action.index);
    if (turn.shift)
      program_.Press(turn.key, {VK_CONTROL, VK_SHIFT});
    else
      program_.Press(turn.key, {VK_CONTROL});
    return;
  }
  const Field& field = form_.Form().*FieldNamed(action.field);
  const FieldKind kind = field.Kind();
  const bool list = kind == FieldKind::DropDownList;
  switch (action.kind) {
    case Action::Kind::Focus:
      program_.ClickCentre(EditOf(field));
      return;
    // The form took no part in this action, so opening and leaving with Escape must change nothing
    // that Check compares.
    case Action::Kind::Open:
      OpenList(field);
      program_.Press(VK_ESCAPE);
      WaitClosed(field);
      return;
    case Action::Kind::Choose:
      if (kind == FieldKind::RadioGroup) {
        program_.ClickCentre(ButtonOf(field, action.index));
        CloseBoxes(boxes);
        return;
      }
      OpenList(field);
      // Chooses by the mouse when the row can be clicked, and otherwise falls through to the arrow
      // keys below.
      if (action.way == 1) {
        HWND items = OpenListBox();
        const auto height =
            static_cast<int>(SendMessageW(ControlOf(field), CB_GETITEMHEIGHT, 0, 0));
        const auto top = static_cast<int>(SendMessageW(ControlOf(field), CB_GETTOPINDEX, 0, 0));
        RECT client{};
        GetClientRect(items, &client);
        // A row wholly in view, which the list says is the item's.
        const int y = (action.index - top) * height + height / 2;
        const auto under = static_cast<DWORD>(
            SendMessageW(items, LB_ITEMFROMPOINT, 0, MAKELPARAM(client.right / 2, y)));
        // With rows 16 high and item 3 at the top, item 5 has its middle at 2 * 16 + 8 = 40. Rows
        // within one height of either edge are left to the keys, and so is a point that the list
        // box places outside its area or on another item.
        if (y > height && y < client.bottom - height && HIWORD(under) == 0 &&
            static_cast<int>(LOWORD(under)) == action.index) {
          program_.Click(items, {client.right / 2, y});
          CloseBoxes(boxes);
          WaitClosed(field);
          return;
        }
      }
      MoveInOpenList(field, action.index);
      program_.Press(VK_RETURN);
      // A box has to be closed before the wait, because it takes the input while it is open.
      CloseBoxes(boxes);
      WaitClosed(field);
      return;
    case Action::Kind::Type:
      if (list) {
        // Clicked, a list opens; Escape closes it with the focus left there.
        OpenList(field);
        program_.Press(VK_ESCAPE);
        WaitClosed(field);
        // The window runs on real time: waiting out the interval makes the first key start a new
        // search, as the second added in Apply does for the form.
        std::this_thread::sleep_until(lastSearch_ + kSearchInterval);
      } else {
        Select(field, action.start, *action.length, action.way);
      }
      for (std::size_t i = 0; i < keys.size(); ++i) {
        TypeKey(action.text[i]);
        CloseBoxes(keys[i].boxes);
        // A list has no caret to compare; its item and text are checked once all the keys are
        // typed.
        if (list)
          continue;
        HWND edit = EditOf(field);
        const std::string text = TextOf(edit);
        const auto [from, to] = SelectionOf(edit);
        // The form counts characters and the edit control UTF-16 units, so after "1" and a
        // character of two units the caret at 2 becomes offset 3.
        const std::wstring wide = os::Utf16(keys[i].text);
        const std::size_t start = win::Utf16Offset(wide, keys[i].selection.start);
        const std::size_t end =
            win::Utf16Offset(wide, keys[i].selection.start + keys[i].selection.length);
        if (text != keys[i].text || from != start || to != end) {
          throw Failure{"after the key " + std::to_string(i + 1) + " the field shows \"" + text +
                        "\" selected " + std::to_string(from) + "-" + std::to_string(to) +
                        ", the form \"" + keys[i].text + "\" selected " + std::to_string(start) +
                        "-" + std::to_string(end)};
        }
      }
      // Taken after the last key, as the interval runs from there.
      if (list)
        lastSearch_ = std::chrono::steady_clock::now();
      return;
    case Action::Kind::Delete:
      Select(field, action.start, *action.length, action.way);
      program_.Press(VK_DELETE);
      CloseBoxes(boxes);
      return;
    case Action::Kind::Paste:
      SetClipboard(os::Utf16(ToUtf8(action.text)));
      Select(field, action.start, *action.length, action.way);
      if (action.way == 0) {
        program_.Press(VK_INSERT, {VK_SHIFT});
      } else {
        // The field's context menu, from the keyboard so that the
        // selection stays, and its Paste by its underlined letter.
        program_.Press(VK_APPS);
        // "#32768" is the system's window class for menus.
        if (!WaitFor([this] { return !program_.Windows(L"#32768").empty(); }))
          throw Failure{"the context menu did not open"};
        program_.Type(U'а');
      }
      CloseBoxes(boxes);
      return;
    case Action::Kind::Turn:
      return;
  }
}

// Clicks into the field, then selects by the keyboard or by the control's
// own message, and makes sure the field shows that caret and selection.
void Player::Select(const Field& field, std::size_t start, std::size_t length, int way) {
  // Offsets come from the text the window shows now, converted from characters to UTF-16 units.
  HWND edit = EditOf(field);
  const std::wstring text = WideTextOf(edit);
  const std::size_t from = win::Utf16Offset(text, start);
  const std::size_t to = win::Utf16Offset(text, start + length);
  // Clicking moves the caret, so each attempt clicks first and then selects; when the control
  // still reports another selection after the second, the action fails before a key is pressed.
  for (int attempt = 0; attempt < 2; ++attempt) {
    program_.ClickCentre(edit);
    if (way == 0) {
      SendMessageW(edit, EM_SETSEL, from, to);
    } else {
      program_.Press(VK_HOME);
      for (std::size_t step = 0; step < from; ++step) program_.Press(VK_RIGHT);
      for (std::size_t step = from; step < to; ++step) program_.Press(VK_RIGHT, {VK_SHIFT});
    }
    if (SelectionOf(edit) == std::pair{from, to})
      return;
  }
  throw Failure{"the field " + field.Name() + " did not take the selection"};
}

void Player::OpenList(const Field& field) const {
  HWND combo = ControlOf(field);
  RECT client{};
  GetClientRect(combo, &client);
  // The editable combo opens by its button, at its right end.
  const POINT at = field.Kind() == FieldKind::EditableCombo
                       ? POINT{client.right - GetSystemMetrics(SM_CXVSCROLL) / 2, client.bottom / 2}
                       : POINT{client.right / 2, client.bottom / 2};
  // Under Wine a click at times only gives the list the focus, about once in
  // a few hundred: it is clicked once more then, and the repeats counted.
  program_.Click(combo, at);
  // The second click comes only after two seconds with the list still closed, since a click on an
  // open list would close it.
  if (!WaitFor([combo] { return IsOpen(combo); }, 2s)) {
    ++repeatedClicks;
    program_.Click(combo, at);
  }
  if (!WaitFor([combo] { return IsOpen(combo); }))
    throw Failure{"the list " + field.Name() + " did not open when clicked"};
  // Under Wine an open list scrolls its mark towards a pointer left above
  // it: the pointer rests on the list's first row instead, as a user's would.
  RECT items{};
  GetWindowRect(OpenListBox(), &items);
  program_.MovePointer({(items.left + items.right) / 2, items.top + 4});
}

// The list box of the open list, a window of its own.
HWND Player::OpenListBox() const {
  const std::vector<HWND> lists = program_.Windows(L"ComboLBox");
  if (lists.empty())
    throw Failure{"no list is open"};
  return lists.front();
}

// The arrows move from the item the open list marks; Home and End would
// move the caret of the editable combo's text instead.
void Player::MoveInOpenList(const Field& field, int index) const {
  HWND combo = ControlOf(field);
  // Asks the window anew at each call, so the loop follows the mark as the keys move it. The index
  // has to be one of the list's items, or the arrows would never reach it.
  const auto marked = [combo] { return static_cast<int>(SendMessageW(combo, CB_GETCURSEL, 0, 0)); };
  // With nothing marked there is no place to move from, so one Down gives the list its first mark.
  if (marked() < 0)
    program_.Press(VK_DOWN);
  while (marked() >= 0 && marked() != index) program_.Press(marked() < index ? VK_DOWN : VK_UP);
  if (marked() != index)
    throw Failure{"the open list " + field.Name() + " marks item " + std::to_string(marked())};
}

void Player::WaitClosed(const Field& field) const {
  HWND combo = ControlOf(field);
  if (!WaitFor([combo] { return !IsOpen(combo); }))
    throw Failure{"the list " + field.Name() + " did not close"};
  // Lets the window finish what the closing set off before its fields are read.
  program_.Settle();
}

// A box takes the keys until it is closed; the window shows the boxes the
// form shows, with its texts and the program's title.
void Player::CloseBoxes(const std::vector<std::string>& expected) const {
  // Boxes are expected in the order the form raised them, one closed before the next is looked
  // for.
  for (const std::string& text : expected) {
    const Program::Box box = program_.CloseBox();
    if (box.text != text)
      throw Failure{"the error box says \"" + box.text + "\", the form's \"" + text + "\""};
    // The application title: the program's file name, poteri.exe.
    if (box.caption != "poteri" || !box.errorIcon)
      throw Failure{"the error box is captioned \"" + box.caption + "\"" +
                    (box.errorIcon ? "" : " without the error icon")};
  }
  // A box beyond the expected ones means that the window refused something the form accepted.
  if (!program_.Boxes().empty())
    throw Failure{"the window shows an error box the form does not: \"" +
                  TextOf(GetDlgItem(program_.Boxes().front(), 0xFFFF)) + "\""};
}

// Collects the points where window and form disagree instead of stopping at the first, so that
// Check can ask repeatedly and then report them together. Fields on pages that are not in front
// are compared too.
std::vector<std::string> Player::Differences() const {
  std::vector<std::string> differences;
  const auto differ = [&](const Field& field, const std::string& what, const std::string& window,
                          const std::string& form) {
    if (window != form)
      differences.push_back(field.Name() + " " + what + ": the window \"" + window +
                            "\", the form \"" + form + "\"");
  };
  const auto flag = [](bool set) { return std::string(set ? "yes" : "no"); };
  // Counts the result fields on tabs whose results are no longer current; the window should have
  // one tooltip for each.
  std::size_t stale = 0;
  for (std::size_t tab = 0; tab < poteri::Tabs().size(); ++tab) {
    const Tab& described = poteri::Tabs()[tab];
    for (Member member : described.fields) {
      if (RoleOf(described, member) == Role::Result && !form_.IsCurrent(tab))
        ++stale;
    }
  }
  for (const Field* held : form_.Form().Fields()) {
    const Field& field = *held;
    HWND control = ControlOf(field);
    if (!control) {
      differences.push_back(field.Name() + " has no control");
      continue;
    }
    if (field.Kind() != FieldKind::RadioGroup && field.Kind() != FieldKind::Memo &&
        field.Kind() != FieldKind::Label) {
      differ(field, "enabled", flag(IsWindowEnabled(control)), flag(field.Enabled()));
    }
    switch (field.Kind()) {
      case FieldKind::Text:
      case FieldKind::Result:
      case FieldKind::Label:
        differ(field, "text", TextOf(control), field.Text());
        break;
      case FieldKind::EditableCombo:
        differ(field, "text", TextOf(EditOf(field)), field.Text());
        differ(field, "item marked", std::to_string(SendMessageW(control, CB_GETCURSEL, 0, 0)),
               std::to_string(ShownItem(field)));
        break;
      case FieldKind::DropDownList:
        // CB_GETCURSEL gives -1 when nothing is chosen, which matches the field's index for no
        // item.
        differ(field, "item", std::to_string(SendMessageW(control, CB_GETCURSEL, 0, 0)),
               std::to_string(field.ItemIndex()));
        differ(field, "text", TextOf(control), field.Text());
        break;
      case FieldKind::RadioGroup:
        // Each button is compared, so a second one left checked is found as well as a missing
        // mark.
        for (int item = 0; item < static_cast<int>(field.Items().size()); ++item) {
          differ(field, "button " + std::to_string(item) + " checked",
                 flag(SendMessageW(ButtonOf(field, item), BM_GETCHECK, 0, 0) == BST_CHECKED),
                 flag(item == field.ItemIndex()));
        }
        break;
      case FieldKind::Memo:
        // Reads the memo's own style, because IsWindowVisible would also say no when only the page
        // around it is hidden.
        differ(field, "shown", flag(HasStyle(control, WS_VISIBLE)), flag(field.Visible()));
        if (field.Visible())
          differ(field, "text", TextOf(control), Joined(field.Lines()));
        break;
    }
  }
  std::size_t marked = 0;
  // Tooltips of other owners are passed over. Only the totals are compared, so a mark on the wrong
  // field is not told apart here.
  for (HWND tip : program_.Windows(L"tooltips_class32", true)) {
    if (GetWindow(tip, GW_OWNER) == program_.Main())
      marked += static_cast<std::size_t>(SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0));
  }
  if (marked != stale)
    differences.push_back(std::to_string(marked) + " result fields are marked not current, " +
                          std::to_string(stale) + " are not");
  if (!program_.Windows(L"ComboLBox").empty())
    differences.push_back("a list is left open");
  const auto page = static_cast<int>(SendMessageW(Tabs(), TCM_GETCURSEL, 0, 0));
  if (page != page_)
    differences.push_back("the page in front is " + std::to_string(page) + ", not " +
                          std::to_string(page_));
  return differences;
}

void Player::Check() const {
  std::vector<std::string> differences;
  // The window may still be catching up with the last input, so the comparison is repeated for up
  // to two seconds; the last list found is the one reported.
  WaitFor(
      [&] {
        differences = Differences();
        return differences.empty();
      },
      2s);
  if (!differences.empty()) {
    std::string what;
    for (const std::string& difference : differences) what += "\n  " + difference;
    throw Failure{what + Story()};
  }
  if (!program_.Boxes().empty())
    throw Failure{"the window shows an error box the form does not" + Story()};
}

// Draws the next action from what the form shows now: the front page, the enabled fields and their
// texts. It therefore has to be called after the previous action was played, and it changes
// neither the form nor the player.
Action RandomAction(std::mt19937& random, const Player& player, const Headless& form) {
  const auto chance = [&random] { return std::uniform_real_distribution<>(0, 1)(random); };
  // Gives an index from 0 to count - 1. The count must not be 0, as the subtraction would wrap.
  const auto pick = [&random](std::size_t count) {
    return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
  };
  // One action in ten turns the page, with the field left empty so that the keys go wherever the
  // focus is.
  if (chance() < 0.1) {
    Action turn{.kind = Action::Kind::Turn};
    turn.index = static_cast<int>(pick(4));
    return turn;
  }
  std::vector<const Field*> inputs;
  // Only fields of the page in front can be clicked, and only enabled ones that take input are
  // kept.
  for (const Element& element : app::Pages()[static_cast<std::size_t>(player.Page())].elements) {
    if (!element.field)
      continue;
    const Field& field = form.Form().*element.field;
    const FieldKind kind = field.Kind();
    if ((kind == FieldKind::Text || kind == FieldKind::EditableCombo ||
         kind == FieldKind::DropDownList || kind == FieldKind::RadioGroup) &&
        field.Enabled())
      inputs.push_back(&field);
  }
  const Field& field = *inputs[pick(inputs.size())];
  // Starts as a plain click into the field; the branches below replace the kind, and where none
  // applies the click remains.
  Action action{.kind = Action::Kind::Focus, .field = field.Name()};
  action.way = static_cast<int>(pick(2));
  const int items = static_cast<int>(field.Items().size());
  if (field.Kind() == FieldKind::RadioGroup) {
    action.kind = Action::Kind::Choose;
    action.index = static_cast<int>(pick(static_cast<std::size_t>(items)));
    return action;
  }
  if (field.Kind() == FieldKind::DropDownList) {
    const double roll = chance();
    // Half of the actions on a list type one to three keys, four in ten choose an item, and the
    // rest open the list and leave it.
    if (roll < 0.5) {
      action.kind = Action::Kind::Type;
      const std::size_t count = 1 + pick(3);
      for (std::size_t i = 0; i < count; ++i) action.text += kListKeys[pick(kListKeys.size())];
    } else if (roll < 0.9) {
      action.kind = Action::Kind::Choose;
      action.index = static_cast<int>(pick(static_cast<std::size_t>(items)));
    } else {
      action.kind = Action::Kind::Open;
    }
    return action;
  }
  const std::size_t size = ToUtf32(field.Text()).size();
  double roll = chance();
  // Three in ten select the whole text and two in ten put the caret at its end. The others take
  // any start, the end included, and a length that stays inside: with 5 characters and start 3 the
  // length is 0 to 2.
  if (roll < 0.3) {
    action.start = 0;
    action.length = size;
  } else if (roll < 0.5) {
    action.start = size;
    action.length = 0;
  } else {
    action.start = pick(size + 1);
    action.length = pick(size - action.start + 1);
  }
  roll = chance();
  // Half type one to four keys, 15 in a hundred delete and as many paste. Of the last fifth, an
  // editable combo uses half to choose an item or open its list; a plain text field is only
  // clicked.
  if (roll < 0.5) {
    action.kind = Action::Kind::Type;
    const std::size_t count = 1 + pick(4);
    for (std::size_t i = 0; i < count; ++i) action.text += kTextKeys[pick(kTextKeys.size())];
  } else if (roll < 0.65) {
    action.kind = Action::Kind::Delete;
  } else if (roll < 0.8) {
    action.kind = Action::Kind::Paste;
    action.text = kPastes[pick(kPastes.size())];
  } else if (field.Kind() == FieldKind::EditableCombo && roll < 0.9) {
    if (roll < 0.86) {
      action.kind = Action::Kind::Choose;
      action.index = static_cast<int>(pick(static_cast<std::size_t>(items)));
    } else {
      action.kind = Action::Kind::Open;
    }
  }
  return action;
}

}  // namespace poteri::win::test
