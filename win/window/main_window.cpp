// SPDX-License-Identifier: GPL-3.0-or-later
#include "win/window/main_window.h"

#include <commctrl.h>
#include <windowsx.h>

#include <string>

#include "calc/tabs.h"
#include "win/resources/resource_ids.h"
#include "win/window/text.h"

namespace poteri::win {

namespace {

// Builds the calculator's window and routes its messages. The constructor registers the two
// classes and creates the frame, then Build makes the pages and controls, binds them to the form's
// fields and lays them out. The static procedures find the object through the window's user data
// and leave messages to the system until binder_ exists, so the handlers behind them can use it.
// Keys pass through TakeMessage before they are dispatched. Tab index, page index and the index
// into pageControls_ are one and the same number throughout.
constexpr const wchar_t* kFrameClass = L"PoteriWindow";
constexpr const wchar_t* kPageClass = L"PoteriPage";
// The icon the program carries.
const wchar_t* const kIcon = MAKEINTRESOURCEW(POTERI_ICON);
// Not zero, because TrackPopupMenu returns zero when the menu is dismissed without a choice.
constexpr UINT kWorkingCommand = 1;

// A dialog frame: fixed size, the caption bar with the window's menu and the
// close box only.
constexpr DWORD kFrameStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
// WS_EX_CONTROLPARENT lets the dialog navigation go down into the pages, which are children of the
// frame and hold the controls.
constexpr DWORD kFrameExtendedStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT | WS_EX_APPWINDOW;

// The object's pointer comes in as the last argument of CreateWindowExW and is stored at
// WM_NCCREATE; later messages read it back. A top-level window gets WM_GETMINMAXINFO before that,
// so the result can be null and callers must check it.
template <typename Window>
Window* Attached(HWND window, UINT message, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* created = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created->lpCreateParams));
  }
  return reinterpret_cast<Window*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

void RegisterClasses(WNDPROC frame, WNDPROC page) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW kind{};
  kind.cbSize = sizeof kind;
  kind.hInstance = instance;
  kind.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  // A class takes a system colour in place of a brush as the colour's index plus one.
  kind.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  kind.lpfnWndProc = frame;
  kind.lpszClassName = kFrameClass;
  kind.hIcon = LoadIconW(instance, kIcon);
  kind.hIconSm =
      static_cast<HICON>(LoadImageW(instance, kIcon, IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                    GetSystemMetrics(SM_CYSMICON), 0));
  RegisterClassExW(&kind);
  // The page class reuses the structure: only the procedure, the name and the icons differ.
  kind.lpfnWndProc = page;
  kind.lpszClassName = kPageClass;
  kind.hIcon = nullptr;
  kind.hIconSm = nullptr;
  RegisterClassExW(&kind);
}

// Children start with no size, and Layout gives them one. The owner reaches WM_NCCREATE as the
// creation parameter, which the page class needs to find its MainWindow.
HWND MakeChild(const wchar_t* windowClass, DWORD style, DWORD extendedStyle, HWND parent,
               void* owner) {
  return CreateWindowExW(extendedStyle, windowClass, L"", WS_CHILD | style, 0, 0, 0, 0, parent,
                         nullptr, GetModuleHandleW(nullptr), owner);
}

// The high bit of the key's state is set while the key is down, which makes the short value
// negative.
bool Held(int key) {
  return GetKeyState(key) < 0;
}

// The combo box whose list the focus is in, if any.
HWND FocusedCombo() {
  // In an editable combo box the focus is in the inner edit control, so the parent is tried after
  // the focused window itself.
  HWND focus = GetFocus();
  for (HWND window : {focus, focus ? GetParent(focus) : nullptr}) {
    // Sixteen units are enough: a longer class name is cut to fifteen, which still cannot equal
    // the eight letters compared.
    wchar_t name[16] = {};
    if (window && GetClassNameW(window, name, 16) && lstrcmpiW(name, L"ComboBox") == 0)
      return window;
  }
  return nullptr;
}

}  // namespace

// window_ is set by FrameProc during CreateWindowExW, not from the return value, so Build can use
// it straight after.
MainWindow::MainWindow(TForm2& form) : form_(form) {
  RegisterClasses(&MainWindow::FrameProc, &MainWindow::PageProc);
  CreateWindowExW(kFrameExtendedStyle, kFrameClass, Wide(app::kCaption).c_str(), kFrameStyle,
                  CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
                  GetModuleHandleW(nullptr), this);
  Build();
}

MainWindow::~MainWindow() {
  // Objects go before those they refer to: stale_ and typing_ were both given the binder. With
  // binder_ empty, FrameProc leaves the messages of DestroyWindow to the system, so none reaches
  // an object already gone, and no quit message is posted from here.
  working_.reset();
  stale_.reset();
  typing_.reset();
  binder_.reset();
  if (window_)
    DestroyWindow(window_);
}

void MainWindow::Build() {
  dpi_ = GetDpiForWindow(window_);
  // Children are stacked in the order they are made, the first on top: the
  // credit line's panel lies over the row of tabs, and the pages over the
  // page control's face. The Tab key follows the same order.
  panel_ = MakeChild(kPageClass, WS_VISIBLE | WS_CLIPSIBLINGS, WS_EX_CONTROLPARENT, window_, this);
  for (std::size_t page = 0; page < app::Pages().size(); ++page)
    pages_.push_back(MakeChild(kPageClass, WS_CLIPSIBLINGS, WS_EX_CONTROLPARENT, window_, this));
  tabs_ = MakeChild(WC_TABCONTROLW, WS_VISIBLE | WS_TABSTOP | WS_GROUP | WS_CLIPSIBLINGS, 0,
                    window_, nullptr);
  for (std::size_t page = 0; page < app::Pages().size(); ++page) {
    // A named, writable string, since pszText is a pointer to non-const text and must stay valid
    // during the call.
    std::wstring caption = Wide(app::Pages()[page].caption);
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = caption.data();
    SendMessageW(tabs_, TCM_INSERTITEMW, page, reinterpret_cast<LPARAM>(&item));
    pageControls_.push_back(MakeControls(app::Pages()[page], pages_[page], form_));
  }
  const std::span<const Element> panel = app::PanelElements();
  // The panel's elements are put in the shape of a page, so that MakeControls serves both.
  panelPage_ = {"Panel1", "", {panel.begin(), panel.end()}};
  panelControls_ = MakeControls(panelPage_, panel_, form_);

  // From here on FrameProc and PageProc hand messages to Frame and Page. The binder comes first
  // because Typing, Bind and StaleMarks all work on it.
  binder_ = std::make_unique<Binder>(form_, window_);
  typing_ = std::make_unique<Typing>(*binder_);
  typing_->OnWorking([this] { ShowWorking(); });
  for (const std::vector<Control>& controls : pageControls_) Bind(controls);
  Bind(panelControls_);
  stale_ = std::make_unique<StaleMarks>(form_, *binder_, accessibility_, window_);
  working_ = std::make_unique<WorkingWindow>(form_, window_, accessibility_);
  // Set only once working_ exists, since the listener uses it without a check.
  stale_->OnRecalculated([this](int tab) { working_->Recalculated(tab); });
  // NameFields looks up bindings and Layout uses credit_ and stale_, so both must follow the steps
  // above. The pages were made hidden, and ShowPage brings up the first.
  NameFields();
  Layout();
  ShowPage(0);
}

void MainWindow::Bind(const std::vector<Control>& controls) {
  for (const Control& control : controls) {
    // An element without a field has nothing to bind.
    if (!control.element->field)
      continue;
    Field& field = form_.*control.element->field;
    Binding binding{.control = control.window, .buttons = control.buttons};
    switch (field.Kind()) {
      // Here the control is itself the edit control; for an editable combo box it is an inner
      // window, found below.
      case FieldKind::Text:
      case FieldKind::Result:
        binding.edit = control.window;
        break;
      case FieldKind::EditableCombo:
      case FieldKind::DropDownList: {
        COMBOBOXINFO parts{};
        parts.cbSize = sizeof parts;
        GetComboBoxInfo(control.window, &parts);
        // Both kinds have a list, but a drop-down list has no edit control of its own, so its
        // binding.edit stays empty.
        binding.list = parts.hwndList;
        if (field.Kind() == FieldKind::EditableCombo)
          binding.edit = parts.hwndItem;
        break;
      }
      case FieldKind::Memo:
        // ColourStatic recognises the memos by this set.
        memos_.insert(control.window);
        break;
      case FieldKind::Label:
        // A label bound to a field is taken for the credit line; PlacePanel, Layout and Page then
        // rely on credit_.
        credit_ = control.window;
        SetWindowSubclass(credit_, &MainWindow::CreditProc, 0, reinterpret_cast<DWORD_PTR>(this));
        break;
      case FieldKind::RadioGroup:
        break;
    }
    Binding& bound = binder_->Bind(field, std::move(binding));
    // Only fields with an edit control or a list are watched for typing, which leaves out radio
    // groups, memos and the credit line.
    if (bound.edit || bound.list)
      typing_->Watch(bound);
  }
}

// Each field is named by its caption, a field that shares its row's caption
// by the caption's stem and its own unit ("Потери напряжения, %"); a radio
// group, which has no caption, is named for what it chooses, and the memo as
// the message it shows.
void MainWindow::NameFields() {
  for (std::size_t page = 0; page < pageControls_.size(); ++page) {
    const std::vector<app::FieldCaption> captions = app::FieldCaptions(app::Pages()[page]);
    for (const Control& control : pageControls_[page]) {
      const Element& element = *control.element;
      if (element.kind == Widget::RadioGroup)
        accessibility_.Name(control.window, Wide(LabelOf(element.field).caption));
      else if (element.kind == Widget::Memo)
        accessibility_.Name(control.window, kMessageName);
      for (const app::FieldCaption& caption : captions) {
        if (caption.field != element.name)
          continue;
        accessibility_.Name(control.window, Wide(caption.caption));
        // In an editable combo box the focus is in the inner edit control, so that gets the name
        // as well as the box around it.
        if (const Binding* binding = binder_->Of(form_.*element.field); binding && binding->edit)
          accessibility_.Name(binding->edit, Wide(caption.caption));
      }
    }
  }
}

void MainWindow::Layout() {
  const Scale scale(dpi_);
  // The new fonts stay in a local until the controls have been given them. Only then does the
  // assignment to fonts_ drop the old set, so no control is left drawing with a font whose owner
  // is gone.
  auto fonts = std::make_unique<Fonts>(scale);
  RECT frame{0, 0, scale(app::kClientWidth), scale(app::kClientHeight)};
  // The rectangle grows outwards from the client area, so left and top turn negative and the
  // frame's size is the difference of the sides.
  AdjustWindowRectExForDpi(&frame, kFrameStyle, FALSE, kFrameExtendedStyle, dpi_);
  SetWindowPos(window_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

  SendMessageW(tabs_, WM_SETFONT, reinterpret_cast<WPARAM>(fonts->Window()), FALSE);
  const RECT control = scale.Of(app::kPageControl);
  SetWindowPos(tabs_, nullptr, control.left, control.top, control.right - control.left,
               control.bottom - control.top, SWP_NOZORDER | SWP_NOACTIVATE);
  // The call turns the control's own rectangle into the area inside the tabs. The pages are
  // siblings of the tab control, not its children, so its position in the frame is added to that
  // area's corner.
  RECT face{0, 0, control.right - control.left, control.bottom - control.top};
  TabCtrl_AdjustRect(tabs_, FALSE, &face);
  for (HWND page : pages_) {
    SetWindowPos(page, nullptr, control.left + face.left, control.top + face.top,
                 face.right - face.left, face.bottom - face.top, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // The tabs must already have their font and size, because the panel's place is measured from the
  // last tab's right edge.
  PlacePanel(scale, *fonts);
  for (const std::vector<Control>& controls : pageControls_) Place(controls, scale, *fonts);
  Place(panelControls_, scale, *fonts);
  // A density change sends no WM_SETFOCUS, so a credit line that has the focus is given its
  // underlined font here.
  if (GetFocus() == credit_)
    SendMessageW(credit_, WM_SETFONT, reinterpret_cast<WPARAM>(fonts->FocusedCredit()), TRUE);
  stale_->SetFont(fonts->Window());
  fonts_ = std::move(fonts);
  InvalidateRect(window_, nullptr, TRUE);
}

// The credit line's panel right of the last tab, where the tabs leave it
// room, as the Linux window places it.
void MainWindow::PlacePanel(const Scale& scale, const Fonts& fonts) {
  RECT last{};
  TabCtrl_GetItemRect(tabs_, TabCtrl_GetItemCount(tabs_) - 1, &last);
  const std::wstring credit = WindowText(credit_);
  HDC dc = GetDC(credit_);
  // The text is measured in the credit font, and the earlier font is selected back before the
  // device context is released.
  HGDIOBJ before = SelectObject(dc, fonts.Credit());
  SIZE text{};
  GetTextExtentPoint32W(dc, credit.c_str(), static_cast<int>(credit.size()), &text);
  SelectObject(dc, before);
  ReleaseDC(credit_, dc);
  const UINT dpi = scale.Dpi();
  // The placing is reckoned in the layout's units, so measured pixels are first brought back to 96
  // dots per inch: at 144, a tab ending at pixel 300 ends at 200 units. The result is scaled up
  // again below.
  const app::PanelPlace place =
      app::PlacePanel(app::kPageControl.left + MulDiv(last.right, 96, static_cast<int>(dpi)),
                      MulDiv(text.cx, 96, static_cast<int>(dpi)));
  // The panel is narrowed where it would run past the client area's right edge.
  const int width = std::min(app::kPanel.width, app::kClientWidth - place.left);
  SetWindowPos(panel_, nullptr, scale(place.left), scale(app::kPanel.top), scale(width),
               scale(app::kPanel.height), SWP_NOZORDER | SWP_NOACTIVATE);
}

void MainWindow::Centre() {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTONEAREST), &monitor);
  RECT frame{};
  GetWindowRect(window_, &frame);
  // The work area leaves out the taskbar and may not start at zero. On a second screen spanning
  // 1920 to 3840, a frame 800 wide goes to 1920 + (1920 - 800) / 2 = 2480.
  const RECT& work = monitor.rcWork;
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  SetWindowPos(window_, nullptr, work.left + (work.right - work.left - width) / 2,
               work.top + (work.bottom - work.top - height) / 2, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void MainWindow::Show(int how) {
  Centre();
  ShowWindow(window_, how);
  UpdateWindow(window_);
  SetFocus(tabs_);
  // Where nothing hands the window the focus, the first calculation runs
  // right after it first shows; the form raises it only once either way.
  PostMessageW(window_, kActivateForm, 0, 0);
}

void MainWindow::ShowPage(int index) {
  HWND focus = GetFocus();
  for (std::size_t page = 0; page < pages_.size(); ++page) {
    const bool shown = static_cast<int>(page) == index;
    // The focus leaves a page before it is hidden; otherwise the keys would go on to a control no
    // one can see.
    if (!shown && focus && IsChild(pages_[page], focus))
      SetFocus(tabs_);
    ShowWindow(pages_[page], shown ? SW_SHOWNA : SW_HIDE);
  }
  // Needed when the page is turned by key. Setting the selection from code sends no TCN_SELCHANGE,
  // so this does not come back here.
  if (TabCtrl_GetCurSel(tabs_) != index)
    TabCtrl_SetCurSel(tabs_, index);
}

// The keys that turn the pages from wherever the focus is, the lists
// included: an open list closes first. The focus then goes to the row of
// tabs, drawn as focused, and the arrows turn the pages on from there.
void MainWindow::Turn(int step) {
  if (HWND combo = FocusedCombo())
    SendMessageW(combo, CB_SHOWDROPDOWN, FALSE, 0);
  const int count = static_cast<int>(pages_.size());
  // Adding the count keeps the sum from going negative: of three pages, stepping back from page 0
  // gives (0 - 1 + 3) % 3 = 2.
  ShowPage((TabCtrl_GetCurSel(tabs_) + step + count) % count);
  SetFocus(tabs_);
  SendMessageW(window_, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
}

void MainWindow::ShowWorking() {
  working_->Show(TabCtrl_GetCurSel(tabs_));
}

bool MainWindow::TakeKey(const MSG& message) {
  if (message.message != WM_KEYDOWN)
    return false;
  // AltGr is reported as Ctrl and Alt together, so a held Alt rules the combination out.
  const bool control = Held(VK_CONTROL) && !Held(VK_MENU);
  const bool shift = Held(VK_SHIFT);
  switch (message.wParam) {
    // Tab without Ctrl is declined here and goes on to IsDialogMessageW, which moves the focus
    // among the fields.
    case VK_TAB:
      if (!control)
        return false;
      Turn(shift ? -1 : 1);
      return true;
    case VK_NEXT:
    case VK_PRIOR:
      if (!control || shift)
        return false;
      Turn(message.wParam == VK_NEXT ? 1 : -1);
      return true;
    case VK_F9:
      if (control || shift || Held(VK_MENU))
        return false;
      ShowWorking();
      return true;
    default:
      return false;
  }
}

bool MainWindow::TakeMessage(MSG& message) {
  // The order matters: the working window has first claim, messages for windows outside this one
  // are left alone, and TakeKey runs before IsDialogMessageW, which handles Tab itself. True means
  // the message is used up and must not be dispatched.
  if (working_->TakeMessage(message))
    return true;
  if (message.hwnd != window_ && !IsChild(window_, message.hwnd))
    return false;
  return TakeKey(message) || IsDialogMessageW(window_, &message);
}

LRESULT CALLBACK MainWindow::FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  MainWindow* main = Attached<MainWindow>(window, message, lParam);
  if (message == WM_NCCREATE && main)
    main->window_ = window;
  if (!main || !main->binder_)
    return DefWindowProcW(window, message, wParam, lParam);
  return main->Frame(message, wParam, lParam);
}

// Build creates the pages before the binder, so their creation messages get the system's handling.
LRESULT CALLBACK MainWindow::PageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  MainWindow* main = Attached<MainWindow>(window, message, lParam);
  if (!main || !main->binder_)
    return DefWindowProcW(window, message, wParam, lParam);
  return main->Page(window, message, wParam, lParam);
}

// The credit line takes the focus from Tab and opens its page with Enter or
// Space, as a link does, underlined while it has the focus.
LRESULT CALLBACK MainWindow::CreditProc(HWND credit, UINT message, WPARAM wParam, LPARAM lParam,
                                        UINT_PTR, DWORD_PTR data) {
  auto& main = *reinterpret_cast<MainWindow*>(data);
  switch (message) {
    // The dialog navigation would otherwise take Enter for a default button. lParam is null when
    // the question is not about a particular message.
    case WM_GETDLGCODE: {
      const auto* key = reinterpret_cast<const MSG*>(lParam);
      if (key && key->message == WM_KEYDOWN && key->wParam == VK_RETURN)
        return DLGC_WANTMESSAGE;
      break;
    }
    case WM_KEYDOWN:
      if (wParam == VK_RETURN || wParam == VK_SPACE) {
        main.form_.Click(main.form_.*app::PanelElements().front().field);
        return 0;
      }
      break;
    // Swallows the character made from a key already handled above.
    case WM_CHAR:
      if (wParam == L'\r' || wParam == L' ')
        return 0;
      break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
      HFONT font = message == WM_SETFOCUS ? main.fonts_->FocusedCredit() : main.fonts_->Credit();
      SendMessageW(credit, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
      break;
    }
    case WM_NCDESTROY:
      // A subclass must be taken off before its window is gone; the message itself still goes down
      // the chain.
      RemoveWindowSubclass(credit, &MainWindow::CreditProc, 0);
      break;
    default:
      break;
  }
  return DefSubclassProc(credit, message, wParam, lParam);
}

LRESULT MainWindow::Frame(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ACTIVATE:
      // The focus comes back to the field that had it, after an error box
      // or another program.
      if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        lastFocus_ = focus && IsChild(window_, focus) ? focus : nullptr;
      } else {
        // Posted, so the form is activated only after this message has been dealt with.
        PostMessageW(window_, kActivateForm, 0, 0);
        // The remembered control may have been destroyed, or hidden with its page, and then the
        // tabs take the focus.
        SetFocus(lastFocus_ && IsWindow(lastFocus_) && IsWindowVisible(lastFocus_) ? lastFocus_
                                                                                   : tabs_);
      }
      // The default handling would put the focus on the frame itself, undoing the choice above.
      return 0;
    case WM_NOTIFY: {
      const auto* notice = reinterpret_cast<const NMHDR*>(lParam);
      if (notice->hwndFrom == tabs_ && notice->code == TCN_SELCHANGE)
        ShowPage(TabCtrl_GetCurSel(tabs_));
      return 0;
    }
    case WM_DPICHANGED: {
      // The new density must be stored before Layout reads it. Only the position is taken from the
      // suggested rectangle, as Layout works out the size from the fixed client area.
      dpi_ = HIWORD(wParam);
      const auto* suggested = reinterpret_cast<const RECT*>(lParam);
      SetWindowPos(window_, nullptr, suggested->left, suggested->top, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      Layout();
      return 0;
    }
    case WM_CLOSE:
      DestroyWindow(window_);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    case kMirrorField:
    case kListOpened:
    case kChooseItem:
      binder_->Posted(message, wParam, lParam);
      return 0;
    case kAlertMemo:
      // A memo on a hidden page raises no alert.
      if (IsWindowVisible(reinterpret_cast<HWND>(lParam)))
        Accessibility::Alert(reinterpret_cast<HWND>(lParam));
      return 0;
    case kActivateForm:
      form_.Activate();
      return 0;
    case kRefreshWorking:
      working_->Refresh();
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

LRESULT MainWindow::Page(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      // Without a control's handle the command did not come from a control, and it is dropped.
      if (lParam)
        binder_->Command(reinterpret_cast<HWND>(lParam), HIWORD(wParam));
      return 0;
    // Read-only edit controls send this message too, not only static ones.
    case WM_CTLCOLORSTATIC:
      return ColourStatic(page, wParam, lParam);
    case WM_SETCURSOR:
      // A child passes this message to its parent first, with its own handle in wParam; TRUE keeps
      // it from setting its own cursor.
      if (reinterpret_cast<HWND>(wParam) == credit_) {
        SetCursor(LoadCursorW(nullptr, IDC_HAND));
        return TRUE;
      }
      break;
    case WM_CONTEXTMENU:
      if (page != panel_) {
        ShowPageMenu(page, lParam);
        return 0;
      }
      break;
    default:
      break;
  }
  return DefWindowProcW(page, message, wParam, lParam);
}

// The memo's bold maroon text straight on the page's face; a result field
// that is not current greyed as a disabled field's text.
LRESULT MainWindow::ColourStatic(HWND page, WPARAM dc, LPARAM control) {
  const auto drawn = reinterpret_cast<HDC>(dc);
  const auto window = reinterpret_cast<HWND>(control);
  if (memos_.contains(window)) {
    SetTextColor(drawn, kMessageColour);
    SetBkColor(drawn, GetSysColor(COLOR_BTNFACE));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
  }
  // The default handling comes first because it sets the context's colours itself; the grey text
  // colour must be set after it to last.
  const LRESULT brush = DefWindowProcW(page, WM_CTLCOLORSTATIC, dc, control);
  if (stale_->IsGreyed(window))
    SetTextColor(drawn, GetSysColor(COLOR_GRAYTEXT));
  return brush;
}

void MainWindow::ShowPageMenu(HWND page, LPARAM where) {
  POINT at{GET_X_LPARAM(where), GET_Y_LPARAM(where)};
  // Minus one means the menu was asked for from the keyboard, with no mouse position, so it opens
  // at the page's top left corner.
  if (where == -1) {
    RECT box{};
    GetWindowRect(page, &box);
    at = {box.left, box.top};
  }
  HMENU menu = CreatePopupMenu();
  AppendMenuW(menu, MF_STRING, kWorkingCommand, L"&Ход расчёта…\tF9");
  // TPM_RETURNCMD gives the choice as the return value instead of sending WM_COMMAND to the page.
  const auto command = static_cast<UINT>(
      TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0, page, nullptr));
  DestroyMenu(menu);
  if (command == kWorkingCommand)
    ShowWorking();
}

}  // namespace poteri::win
