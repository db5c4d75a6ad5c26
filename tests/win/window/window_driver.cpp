// SPDX-License-Identifier: GPL-3.0-or-later
// Drives the Windows window from outside, as a user does, and compares it
// with the headless form after every action: the first calculation, the
// captions that name the fields, the Tab sequence, typing into the section
// fields, the faults the Linux window once had, the keys that turn the
// pages, the working, the marks of results that are not current, the
// maker's page, the figures at the full precision, and seeded random
// sequences of actions; it saves a picture of each page.
//
//   window_driver --program POTERI.EXE --shots FOLDER --opened FILE [--seed N]
//                 [--sequences N] [--actions N] [--dpi DPI] [--only GROUP]
//   window_driver --opened FILE PATH     what the shell runs to open a page
//
// With --dpi it checks only the layout at that density and saves pictures.

#include <windows.h>
// Needs what windows.h declares.
#include <shellapi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "app/layout.h"
#include "calc/description.h"
#include "calc/tabs.h"
#include "form/utf8.h"
#include "os/windows_text.h"
#include "tests/win/window/headless.h"
#include "tests/win/window/player.h"
#include "tests/win/window/program.h"
#include "win/common/precision.h"
#include "win/window/controls.h"
#include "win/window/text.h"
#include "win/window/working_window.h"

namespace poteri::win::test {

namespace {

using namespace std::chrono_literals;
using Kind = Action::Kind;

struct Options {
  std::wstring program;
  std::wstring shots;
  std::wstring opened;
  unsigned seed = 19;
  int sequences = 24;
  int actions = 15;
  int dpi = 0;
  std::string only;  // the groups whose name holds it, or all
};

// How many actions were played and compared, for the summary.
int played = 0;

void Require(bool holds, const std::string& what) {
  if (!holds)
    throw Failure{what};
}

std::string Utf8(const std::wstring& text) {
  return os::Utf8(text);
}

Action Make(Kind kind, std::string field, std::u32string text = {}, int index = 0) {
  Action action{.kind = kind, .field = std::move(field), .text = std::move(text)};
  action.index = index;
  return action;
}

Action Over(Kind kind, std::string field, std::u32string text, std::size_t start = 0,
            std::optional<std::size_t> length = std::nullopt) {
  Action action = Make(kind, std::move(field), std::move(text));
  action.start = start;
  action.length = length;
  return action;
}

// Whether to print each action played, with the time it took.
bool verbose = false;

void Played(const Action& action, std::chrono::steady_clock::time_point begun) {
  ++played;
  if (!verbose)
    return;
  const auto took = std::chrono::duration<double>(std::chrono::steady_clock::now() - begun);
  std::printf("  %.2f s  %s\n", took.count(), action.Describe().c_str());
  std::fflush(stdout);
}

void Play(Player& player, const Action& action) {
  const auto begun = std::chrono::steady_clock::now();
  player.Play(action);
  Played(action, begun);
}

void PlayAll(Player& player, const std::vector<Action>& actions) {
  for (const Action& action : actions) Play(player, action);
}

const Tab& TabOf(std::string_view command) {
  return *FindTab(command);
}

// The window opens with every result of the first calculation, the memos
// hidden and the first page in front, in a fixed dialog frame with the
// caption that begins with a space, in the middle of the screen.
void StartUp(const Options& options) {
  Program program(options.program);
  Headless form;
  Player player(program, form);
  player.Check();
  const std::map<std::string, std::string> figures = {
      {"DiametrDC", "1,784"},       {"TokDC", "4,16667"},  {"Soprotivlenie", "0,51232"},
      {"RActivDC", "1,184"},        {"PoteriDC", "9,865"}, {"PoteriPDC", "82,211"},
      {"NaprajenieNDC", "2,135"},   {"TokAC", "4,94071"},  {"PoteriAC", "33,332"},
      {"PoteriPAC", "15,151"},      {"RActivAC", "3,661"}, {"RMoshnostAC", "425,998"},
      {"NaprajenieNAC", "186,668"}, {"TokS", "4,94071"},   {"SechenieS", "2,50"},
      {"PoteriS", "6,694"},         {"PoteriPS", "3,043"}, {"RActivS", "0,732"},
      {"NaprajenieNS", "213,306"}};
  for (const auto& [name, text] : figures) {
    const std::string shown = TextOf(player.ControlOf(form.Form().*FieldNamed(name)));
    Require(shown == text, name + " shows \"" + shown + "\", not " + text);
  }
  HWND main = program.Main();
  Require(TextOf(main) == " Расчёт потерь напряжения", "the caption is \"" + TextOf(main) + "\"");
  const LONG style = GetWindowLongW(main, GWL_STYLE);
  Require((style & (WS_THICKFRAME | WS_MAXIMIZEBOX | WS_MINIMIZEBOX)) == 0 && (style & WS_SYSMENU),
          "the frame is not a fixed dialog frame with only the window's menu and close box");
  RECT client{};
  GetClientRect(main, &client);
  Require(
      client.right == 529 && client.bottom == 521,
      "the client area is " + std::to_string(client.right) + " x " + std::to_string(client.bottom));
  RECT frame{};
  GetWindowRect(main, &frame);
  const int screen = GetSystemMetrics(SM_CXSCREEN);
  Require(std::abs(frame.left + frame.right - screen) <= 2, "the window is not centred");
}

// The system names an edit or a list by the label before it among its
// siblings: the first field of every captioned row has its caption there.
// The Tab key visits each page's fields in the order the page gives.
void NamesAndTabOrder(const Options& options) {
  Program program(options.program);
  Headless form;
  Player player(program, form);
  for (const app::Page& page : app::Pages()) {
    for (const app::FieldCaption& caption : app::FieldCaptions(page)) {
      const Field& field = form.Form().*FieldNamed(caption.field);
      const auto label = std::ranges::find(page.elements, caption.label, &Element::name);
      HWND before = GetWindow(player.ControlOf(field), GW_HWNDPREV);
      const bool first = caption.caption == label->caption;
      if (!first)
        continue;
      Require(
          before && TextOf(before) == label->caption,
          field.Name() + " follows \"" + (before ? TextOf(before) : "") + "\", not its caption");
    }
    std::vector<const Element*> stops;
    for (const Element& element : page.elements) {
      if (element.tabOrder >= 0)
        stops.push_back(&element);
    }
    std::ranges::sort(stops, {}, &Element::tabOrder);
    HWND sheet = GetParent(player.ControlOf(form.Form().*stops.front()->field));
    std::vector<int> ids;
    for (HWND child = GetWindow(sheet, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
      const int id = GetDlgCtrlID(child);
      if (id >= kFirstFieldId && id % kFieldIdStep == 0)
        ids.push_back(id);
    }
    std::vector<int> wanted;
    for (const Element* stop : stops)
      wanted.push_back(FieldId(form.Form(), form.Form().*stop->field));
    Require(ids == wanted, "the page " + std::string(page.name) + " is not in its Tab order");
  }
}

// Typed as meant into both section fields, over the whole text: the
// editable combo completes to the item the keys begin, the list finds it.
void SectionRows(const Options& options) {
  struct Row {
    std::u32string keys;
    std::string combo;  // SechenieDC
    std::string list;   // SechenieAC
  };
  const std::vector<Row> rows = {{U"1,5", "1,50", "1,50"},
                                 {U"0.75", "0,75", "0,75"},
                                 {U"2,5", "2,50", "2,50"},
                                 {U"16", "16,00", "16,00"},
                                 {U",5", ",5", "0,50"}};
  Program program(options.program);
  Headless form;
  Player player(program, form);
  for (const Row& row : rows) {
    for (const int way : {0, 1}) {
      Action combo = Over(Kind::Type, "SechenieDC", row.keys);
      combo.way = way;
      Play(player, combo);
      const std::string shown = TextOf(player.EditOf(form.Form().SechenieDC));
      Require(shown == row.combo, "typing " + Utf8(os::Utf16(ToUtf8(row.keys))) +
                                      " into SechenieDC gives \"" + shown + "\"");
    }
  }
  PlayAll(player, {Make(Kind::Turn, "", {}, 0)});
  for (const Row& row : rows) {
    Play(player, Make(Kind::Type, "SechenieAC", row.keys));
    const std::string shown = TextOf(player.ControlOf(form.Form().SechenieAC));
    Require(shown == row.list, "typing " + ToUtf8(row.keys) + " into SechenieAC gives \"" + shown +
                                   "\", not " + row.list);
  }
}

// Sequences that once found the Linux window raising events of its own: the
// section combo matching its text against its items as it loses the focus or
// opens its list, and Backspace and Escape in a list's search.
void LinuxFaults(const Options& options) {
  const std::vector<std::vector<Action>> sequences = {
      {Over(Kind::Paste, "DlinaDC", U"x"), Make(Kind::Focus, "SechenieDC"),
       Make(Kind::Focus, "NaprajenieDC"), Make(Kind::Open, "SechenieDC"),
       Make(Kind::Focus, "NaprajenieDC")},
      {Make(Kind::Choose, "SD", {}, 1), Over(Kind::Type, "DiametrDC", U"1,6964"),
       Make(Kind::Choose, "SD", {}, 0), Over(Kind::Paste, "DlinaDC", U"x"),
       Make(Kind::Focus, "SechenieDC"), Make(Kind::Focus, "NaprajenieDC"),
       Make(Kind::Open, "SechenieDC")},
      // A text that is no item but begins one, which the list would take for
      // that item as it opens.
      {Over(Kind::Type, "SechenieDC", U"2,5"), Over(Kind::Delete, "SechenieDC", U"", 3, 1),
       Make(Kind::Open, "SechenieDC"), Make(Kind::Focus, "DlinaDC"), Make(Kind::Open, "SechenieDC"),
       Make(Kind::Focus, "MoshnostDC")},
      {Make(Kind::Type, "MaterialDC", U"М\bе"), Make(Kind::Type, "MaterialDC", U"М\x1bе"),
       Make(Kind::Type, "MaterialDC", U"ме")},
  };
  for (const std::vector<Action>& sequence : sequences) {
    Program program(options.program);
    Headless form;
    Player player(program, form);
    PlayAll(player, sequence);
  }
}

// A character beyond the 16-bit range is one character to the form and two
// units to the control: carets and selections after it are converted.
void WideCharacters(const Options& options) {
  Program program(options.program);
  Headless form;
  Player player(program, form);
  PlayAll(player,
          {Over(Kind::Paste, "DlinaDC", U"1\U0001F6002"), Over(Kind::Type, "DlinaDC", U"5", 2, 0),
           Over(Kind::Type, "DlinaDC", U"7", 1, 2), Over(Kind::Delete, "DlinaDC", U"", 1, 1),
           Over(Kind::Paste, "DlinaDC", U"\U0001F600", 0, 0),
           Over(Kind::Type, "DlinaDC", U"\b", 1, 0)});
}

// Ctrl+Tab and Ctrl+PgDown turn to the next page, Ctrl+Shift+Tab and
// Ctrl+PgUp to the one before, from every field, the lists included; the
// row of tabs then has the focus.
void PageKeys(const Options& options) {
  Program program(options.program);
  Headless form;
  Player player(program, form);
  for (int page = 0; page < 3; ++page) {
    for (const Element& element : app::Pages()[static_cast<std::size_t>(page)].elements) {
      if (!element.field || element.tabOrder < 0)
        continue;
      const Field& field = form.Form().*element.field;
      if (!field.Enabled() || !field.Visible())
        continue;
      for (int key = 0; key < 4; ++key) {
        HWND stop = field.Kind() == FieldKind::RadioGroup
                        ? player.ButtonOf(field, field.ItemIndex())
                        : player.EditOf(field);
        SetFocus(stop);
        program.Settle();
        Require(program.FocusedWindow() == stop, field.Name() + " does not take the focus");
        Play(player, Make(Kind::Turn, "", {}, key));
        Require(program.FocusedWindow() == player.Tabs(),
                "the row of tabs has not the focus after a turn from " + field.Name());
        // Back to the page the field is on, by the key that turns the other way.
        Play(player, Make(Kind::Turn, "", {}, key ^ 1));
      }
    }
    Play(player, Make(Kind::Turn, "", {}, 2));
  }
}

HWND WorkingWindow(const Program& program) {
  const std::vector<HWND> windows = program.Windows(L"PoteriWorking");
  return windows.empty() ? nullptr : windows.front();
}

void RequireWorking(const Program& program, const Headless& form, const Tab& tab) {
  HWND text = nullptr;
  std::wstring expected;
  const bool shown = WaitFor([&] {
    HWND window = WorkingWindow(program);
    text = window ? FindWindowExW(window, nullptr, L"Edit", nullptr) : nullptr;
    expected = WorkingText(tab, form.Form());
    return text && WideTextOf(text) == expected &&
           TextOf(window) == "Ход расчёта — " + std::string(tab.title);
  });
  Require(shown, "the working of " + std::string(tab.title) + " is not shown as computed:\n" +
                     (text ? TextOf(text) : std::string("(no window)")));
}

// F9 shows the working of the tab in front from any field, the context menu
// of a result field too; it follows the tab as it is recalculated, and its
// text is copied whole.
void Working(const Options& options) {
  Program program(options.program);
  Headless form;
  Player player(program, form);
  PlayAll(player, {Make(Kind::Focus, "DlinaDC")});
  program.Press(VK_F9);
  RequireWorking(program, form, TabOf("dc"));
  PlayAll(player, {Over(Kind::Type, "DlinaDC", U"5", 6, 0)});
  RequireWorking(program, form, TabOf("dc"));
  PlayAll(player, {Over(Kind::Paste, "MoshnostDC", U"x")});
  RequireWorking(program, form, TabOf("dc"));
  HWND window = WorkingWindow(program);
  SetForegroundWindow(window);
  program.Settle();
  program.ClickCentre(FindWindowExW(window, nullptr, L"Button", L"Копировать всё"));
  const std::wstring text = WideTextOf(FindWindowExW(window, nullptr, L"Edit", nullptr));
  Require(WaitFor([&] { return Clipboard() == text; }), "the working was not copied whole");
  program.Press(VK_ESCAPE);
  Require(WaitFor([&] { return !WorkingWindow(program); }), "Escape leaves the working open");
  // From the context menu of a result field of another page.
  PlayAll(player, {Make(Kind::Turn, "", {}, 1), Make(Kind::Focus, "PoteriS")});
  program.Press(VK_APPS);
  Require(WaitFor([&] { return !program.Windows(L"#32768").empty(); }),
          "the context menu did not open");
  program.Type(U'Х');
  RequireWorking(program, form, TabOf("select"));
}

// The darkest of a control's pixels on the screen, as grey level.
int Darkest(HWND control) {
  RECT box{};
  GetWindowRect(control, &box);
  HDC screen = GetDC(nullptr);
  int darkest = 255;
  for (int y = box.top + 3; y < box.bottom - 3; ++y) {
    for (int x = box.left + 3; x < box.right - 3; ++x) {
      const COLORREF colour = GetPixel(screen, x, y);
      darkest = std::min(darkest, (GetRValue(colour) + GetGValue(colour) + GetBValue(colour)) / 3);
    }
  }
  ReleaseDC(nullptr, screen);
  return darkest;
}

// After an error the tab's results keep their figures, drawn greyed, with a
// tooltip that says why, until the tab's next complete recalculation.
void StaleResults(const Options& options) {
  Program program(options.program);
  Headless form;
  Player player(program, form);
  PlayAll(player, {Make(Kind::Turn, "", {}, 0), Over(Kind::Paste, "DlinaAC", U"x")});
  HWND stale = player.ControlOf(form.Form().RActivAC);
  const int greyed = Darkest(stale);
  // Clicked, the field shows its tooltip once the pointer rests on it.
  program.ClickCentre(stale);
  const bool tip = WaitFor(
      [&] {
        for (HWND window : program.Windows(L"tooltips_class32")) {
          if (TextOf(window) == "Не пересчитано: ошибка во вводе")
            return true;
        }
        return false;
      },
      5s);
  Require(tip, "no tooltip says why the result is not current");
  PlayAll(player, {Over(Kind::Paste, "DlinaAC", U"100")});
  const int black = Darkest(stale);
  Require(greyed > black + 40, "the result not current is not drawn greyed (its darkest " +
                                   std::to_string(greyed) + " against " + std::to_string(black) +
                                   " once current)");
}

// The alerts a screen reader hears, by the window that raised them.
std::vector<HWND> alerts;

void CALLBACK Heard(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG, DWORD, DWORD) {
  if (object == OBJID_CLIENT)
    alerts.push_back(window);
}

// Each message the memo comes to show, the same one again included, is
// raised to a screen reader as an alert, once the action is over.
void MemoAlerts(const Options& options) {
  Program program(options.program);
  Headless form;
  Player player(program, form);
  DWORD process = 0;
  GetWindowThreadProcessId(program.Main(), &process);
  HWINEVENTHOOK hook = SetWinEventHook(EVENT_SYSTEM_ALERT, EVENT_SYSTEM_ALERT, nullptr, Heard,
                                       process, 0, WINEVENT_OUTOFCONTEXT);
  HWND memo = player.ControlOf(form.Form().OshibkaS);
  const auto heard = [&](std::size_t count) {
    return WaitFor([&] {
      MSG message;
      while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
      return std::ranges::count(alerts, memo) >= static_cast<long>(count);
    });
  };
  PlayAll(player, {Make(Kind::Turn, "", {}, 1), Over(Kind::Paste, "MoshnostS", U"1000000")});
  const bool once = heard(1);
  PlayAll(player, {Over(Kind::Paste, "MoshnostS", U"2000000")});
  const bool twice = heard(2);
  UnhookWinEvent(hook);
  Require(once && twice, "the memo's messages were raised " +
                             std::to_string(std::ranges::count(alerts, memo)) +
                             " times as alerts, not twice");
}

// The page the shell was asked to open since the file was removed.
std::string OpenedPage(const Options& options) {
  std::string opened;
  WaitFor(
      [&] {
        std::ifstream in{std::filesystem::path(options.opened)};
        return static_cast<bool>(std::getline(in, opened));
      },
      20s);
  DeleteFileW(options.opened.c_str());
  return opened;
}

// The maker's credit line opens the About page installed beside the
// program with the shell's "open", clicked or, reached by Tab, with Enter or
// Space; a page that is not there is said in a box.
void AboutPage(const Options& options) {
  DeleteFileW(options.opened.c_str());
  const std::wstring folder = options.program.substr(0, options.program.find_last_of(L"\\/") + 1);
  const std::wstring page = folder + L"about.html";
  {
    Program program(options.program);
    Headless form;
    Player player(program, form);
    HWND credit = player.ControlOf(form.Form().Label40);
    program.ClickCentre(credit);
    std::string opened = OpenedPage(options);
    Require(lstrcmpiW(os::Utf16(opened).c_str(), page.c_str()) == 0,
            "a click opened \"" + opened + "\"");
    // From the row of tabs, Tab goes round to the credit line first.
    SetFocus(player.Tabs());
    program.Press(VK_TAB);
    Require(program.FocusedWindow() == credit, "Tab does not reach the credit line");
    for (const WORD key : {VK_RETURN, VK_SPACE}) {
      // The page opened last may have taken the foreground.
      SetForegroundWindow(program.Main());
      SetFocus(credit);
      program.Settle();
      program.Press(key);
      opened = OpenedPage(options);
      Require(lstrcmpiW(os::Utf16(opened).c_str(), page.c_str()) == 0,
              std::string(key == VK_RETURN ? "Enter" : "Space") + " opened \"" + opened + "\"");
    }
    Require(program.Boxes().empty(), "opening the page showed a box");
    player.Check();
  }
  const std::wstring alone = options.shots + L"\\without-page";
  CreateDirectoryW(alone.c_str(), nullptr);
  const std::wstring copy = alone + L"\\poteri.exe";
  Require(CopyFileW(options.program.c_str(), copy.c_str(), FALSE), "cannot copy the program");
  Program program(copy);
  Headless form;
  Player player(program, form);
  program.ClickCentre(player.ControlOf(form.Form().Label40));
  const Program::Box box = program.CloseBox();
  Require(box.text.starts_with("Не удалось открыть страницу") && box.caption == "poteri",
          "a missing page is said as \"" + box.text + "\"");
}

// Sets the x87 unit's precision on this thread for a scope.
class Precision {
 public:
  explicit Precision(std::uint16_t word) : before_(X87ControlWord()) { Load(word); }
  ~Precision() { Load(before_); }

 private:
  static void Load(std::uint16_t word) { asm volatile("fldcw %0" : : "m"(word)); }
  std::uint16_t before_;
};

// A DC calculation's inputs: the material chosen, then the texts entered.
struct Inputs {
  int material;
  std::vector<std::pair<std::string, std::string>> texts;
};

// The DC tab's texts after the inputs.
std::vector<std::string> DirectCurrentTexts(const Inputs& inputs) {
  Headless form;
  form.Form().ChooseItem(form.Form().MaterialDC, inputs.material);
  for (const auto& [name, text] : inputs.texts)
    form.Form().EditText(form.Form().*FieldNamed(name), text);
  std::vector<std::string> texts;
  for (Member field : TabOf("dc").fields) texts.push_back((form.Form().*field).Text());
  return texts;
}

// Figures that 53 bits of precision, which a thread made later would have,
// write otherwise than 64 do (a current of 5,33437 A written 5,33438): the
// window shows the latter.
void FullPrecision(const Options& options) {
  std::mt19937 random(options.seed);
  const auto number = [&](int low, int high) {
    return std::to_string(std::uniform_int_distribution<>(low, high)(random));
  };
  Inputs inputs;
  std::vector<std::string> full;
  std::vector<std::string> reduced;
  int tried = 0;
  while (full == reduced && tried < 100000) {
    ++tried;
    inputs = {std::uniform_int_distribution<>(0, 36)(random),
              {{"MoshnostDC", number(1, 2000)},
               {"DlinaDC", number(1, 100) + "," + number(0, 9)},
               {"NaprajenieDC", number(12, 400)},
               {"TemperaturaDC", number(10, 60)}}};
    full = DirectCurrentTexts(inputs);
    const Precision doubles(0x027F);
    reduced = DirectCurrentTexts(inputs);
  }
  Require(full != reduced, "no figure tried differs at 53 bits");
  std::string row = "material " + std::to_string(inputs.material);
  for (const auto& [name, text] : inputs.texts) row += ", " + name + " " + text;
  std::printf("  %d rows tried before %s differed at 53 bits\n", tried, row.c_str());
  Program program(options.program);
  Headless form;
  Player player(program, form);
  PlayAll(player, {Make(Kind::Choose, "MaterialDC", {}, inputs.material)});
  for (const auto& [name, text] : inputs.texts)
    PlayAll(player, {Over(Kind::Paste, name, ToUtf32(text))});
  std::vector<std::string> shown;
  for (Member field : TabOf("dc").fields) {
    const Field& held = form.Form().*field;
    shown.push_back(held.Kind() == FieldKind::RadioGroup ? held.Text()
                                                         : TextOf(player.EditOf(held)));
  }
  Require(shown == full, "the window's figures are not those of 64 bits");
}

// Seeded random sequences, each on a freshly started program.
void RandomSequences(const Options& options) {
  for (int sequence = 0; sequence < options.sequences; ++sequence) {
    std::mt19937 random(options.seed + static_cast<unsigned>(sequence));
    Program program(options.program);
    Headless form;
    Player player(program, form);
    for (int count = 0; count < options.actions;) {
      Action action = RandomAction(random, player, form);
      // A list's search that a box would split is not played; a fresh
      // form tells, played the same actions.
      Headless trial;
      Player dry(program, trial);
      for (Action past : player.History()) Apply(trial, past);
      Action tried = action;
      if (!SearchedInTime(tried, Apply(trial, tried), trial))
        continue;
      Play(player, action);
      ++count;
    }
  }
}

// A picture of each page, frame included.
void Screenshots(const Options& options, const std::wstring& prefix) {
  Program program(options.program);
  Headless form;
  Player player(program, form);
  // The pointer out of the way, so that no control is drawn as under it.
  program.MovePointer({0, 0});
  for (const Tab& tab : poteri::Tabs()) {
    const std::string name(tab.screenshot);
    const std::wstring file =
        options.shots + L"\\" + prefix + os::Utf16(name.substr(0, name.rfind('.'))) + L".bmp";
    Sleep(300);
    program.SaveScreenshot(program.Main(), file);
    player.Play(Make(Kind::Turn, "", {}, 0));
  }
}

// At another density every field is where the layout puts it, in
// proportion, and the client area grows alike.
void Density(const Options& options) {
  Program program(options.program);
  Headless form;
  Player player(program, form);
  const auto scale = [&](int pixels) { return MulDiv(pixels, options.dpi, 96); };
  RECT client{};
  GetClientRect(program.Main(), &client);
  Require(
      std::abs(client.right - scale(529)) <= 1 && std::abs(client.bottom - scale(521)) <= 1,
      "the client area is " + std::to_string(client.right) + " x " + std::to_string(client.bottom));
  for (const app::Page& page : app::Pages()) {
    for (const Element& element : page.elements) {
      if (!element.field)
        continue;
      HWND control = player.ControlOf(form.Form().*element.field);
      RECT box{};
      GetWindowRect(control, &box);
      MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&box), 2);
      const bool placed = std::abs(box.left - scale(element.left)) <= 1 &&
                          std::abs(box.top - scale(element.top)) <= 1 &&
                          std::abs(box.right - box.left - scale(element.width)) <= 1;
      Require(placed, std::string(element.name) + " is at " + std::to_string(box.left) + "," +
                          std::to_string(box.top) + " " + std::to_string(box.right - box.left) +
                          " wide");
    }
  }
}

int Run(const Options& options) {
  const auto started = std::chrono::steady_clock::now();
  std::vector<std::pair<std::string, std::function<void()>>> groups;
  Options standard = options;
  standard.dpi = 96;
  if (options.dpi) {
    groups = {{"layout at " + std::to_string(options.dpi) + " dpi", [&] { Density(options); }},
              {"pictures",
               [&] { Screenshots(options, L"windows-" + std::to_wstring(options.dpi) + L"-"); }}};
  } else {
    groups = {{"start-up", [&] { StartUp(options); }},
              {"layout at 96 dpi", [&] { Density(standard); }},
              {"names and Tab order", [&] { NamesAndTabOrder(options); }},
              {"section rows", [&] { SectionRows(options); }},
              {"faults the Linux window once had", [&] { LinuxFaults(options); }},
              {"characters of two UTF-16 units", [&] { WideCharacters(options); }},
              {"keys that turn the pages", [&] { PageKeys(options); }},
              {"working", [&] { Working(options); }},
              {"results not current", [&] { StaleResults(options); }},
              {"memo alerts", [&] { MemoAlerts(options); }},
              {"About page", [&] { AboutPage(options); }},
              {"full precision", [&] { FullPrecision(options); }},
              {"random sequences", [&] { RandomSequences(options); }},
              {"pictures", [&] { Screenshots(options, L"windows-"); }}};
  }
  int failed = 0;
  for (const auto& [name, group] : groups) {
    if (!options.only.empty() && name.find(options.only) == std::string::npos)
      continue;
    const auto begun = std::chrono::steady_clock::now();
    const int before = played;
    try {
      group();
      const auto took = std::chrono::duration<double>(std::chrono::steady_clock::now() - begun);
      std::printf("PASS %s (%d actions, %.1f s)\n", name.c_str(), played - before, took.count());
    } catch (const Failure& failure) {
      ++failed;
      std::printf("FAIL %s: %s\n", name.c_str(), failure.what.c_str());
    }
    std::fflush(stdout);
  }
  const auto took = std::chrono::duration<double>(std::chrono::steady_clock::now() - started);
  std::printf("%zu of %zu groups passed; %d actions played and compared in %.1f s\n",
              groups.size() - static_cast<std::size_t>(failed), groups.size(), played,
              took.count());
  if (repeatedClicks > 0)
    std::printf("%d clicks on a closed list left it closed and were repeated\n", repeatedClicks);
  return failed ? 1 : 0;
}

}  // namespace

}  // namespace poteri::win::test

int main() {
  using poteri::win::test::Options;
  int count = 0;
  wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  Options options;
  std::vector<std::wstring> rest;
  for (int i = 1; i < count; ++i) {
    const std::wstring name = arguments[i];
    const std::wstring value = i + 1 < count ? arguments[i + 1] : L"";
    if (name == L"--program") {
      options.program = value;
    } else if (name == L"--shots") {
      options.shots = value;
    } else if (name == L"--opened") {
      options.opened = value;
    } else if (name == L"--seed") {
      options.seed = static_cast<unsigned>(std::stoul(value));
    } else if (name == L"--sequences") {
      options.sequences = std::stoi(value);
    } else if (name == L"--actions") {
      options.actions = std::stoi(value);
    } else if (name == L"--dpi") {
      options.dpi = std::stoi(value);
    } else if (name == L"--verbose") {
      poteri::win::test::verbose = true;
      continue;
    } else if (name == L"--only") {
      options.only = poteri::os::Utf8(value);
    } else {
      rest.push_back(name);
      continue;
    }
    ++i;
  }
  // Run by the shell to open a page: says which.
  if (!rest.empty() && !options.opened.empty()) {
    std::ofstream(std::filesystem::path(options.opened)) << poteri::os::Utf8(rest.front()) << '\n';
    return 0;
  }
  if (options.program.empty() || options.shots.empty() || options.opened.empty()) {
    std::fputs("usage: window_driver --program POTERI.EXE --shots FOLDER --opened FILE\n", stderr);
    return 2;
  }
  if (!poteri::win::EnsureExtendedPrecision()) {
    std::fputs("window_driver: no 64-bit precision on this thread\n", stderr);
    return 2;
  }
  SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
  return poteri::win::test::Run(options);
}
