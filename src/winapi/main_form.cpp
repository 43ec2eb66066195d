#include "winapi/main_form.h"

#include <commctrl.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <utility>

#include "behaviour/control_colours.h"
#include "behaviour/page_keys.h"
#include "behaviour/placement.h"
#include "behaviour/tab_order.h"
#include "cli/decimal_separator.h"
#include "form/main_form_description.h"
#include "number/number_text.h"
#include "winapi/about_form.h"
#include "winapi/controls.h"
#include "winapi/error_report.h"
#include "winapi/page_view.h"
#include "winapi/resources.h"

namespace velunor::winapi {

// One view per tab page, in category order, once its controls are made.
struct MainFormViews {
  std::array<std::unique_ptr<WinPageView>, 5> byCategory;
};

namespace {

// The position of a category's page in tab order.
std::size_t tabIndex(Category category) {
  return static_cast<std::size_t>(
      std::find(form::kPageOrder.begin(), form::kPageOrder.end(), category) -
      form::kPageOrder.begin());
}

}  // namespace

namespace {

constexpr const wchar_t* kFormClass = L"TmainForm";
constexpr const wchar_t* kSheetClass = L"TTabSheet";
constexpr int kFirstControlId = 1000;
constexpr UINT kNameControlsMessage = WM_APP + 1;
constexpr UINT_PTR kBuildPagesTimer = 1;

// A fixed frame with a system menu, a close box and a minimise button.
DWORD frameStyle(const form::FormSettings& settings) {
  DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_CLIPCHILDREN;
  if (settings.icons.systemMenu) style |= WS_SYSMENU;
  if (settings.icons.minimize) style |= WS_MINIMIZEBOX;
  if (settings.icons.maximize) style |= WS_MAXIMIZEBOX;
  return style;
}

// The outer frame centred on the primary screen with whole-number division,
// kept on the desktop.
ScreenPoint centredOnPrimaryScreen(int width, int height) {
  return centredOnScreen(width, height, GetSystemMetrics(SM_CXSCREEN),
                         GetSystemMetrics(SM_CYSCREEN), workArea());
}

void registerClasses(WNDPROC formProc, WNDPROC sheetProc) {
  static const bool registered = [&] {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW form{};
    form.cbSize = sizeof form;
    form.lpfnWndProc = formProc;
    form.hInstance = instance;
    form.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(kProgramIcon));
    // The small one loaded from the resource once, at the size the system
    // shows it, rather than made again from the large one by the system.
    form.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(kProgramIcon),
                                                 IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                                 GetSystemMetrics(SM_CYSMICON), LR_SHARED));
    form.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // the arrow
    form.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    form.lpszClassName = kFormClass;
    WNDCLASSEXW sheet = form;
    sheet.lpfnWndProc = sheetProc;
    sheet.hIcon = nullptr;
    sheet.hIconSm = nullptr;
    sheet.lpszClassName = kSheetClass;
    return RegisterClassExW(&form) != 0 && RegisterClassExW(&sheet) != 0;
  }();
  if (!registered) throw std::runtime_error("the window classes cannot be registered");
}

}  // namespace

TmainForm::TmainForm()
    : MainFormHandlers(messageBoxReport()),
      dpi_(screenDpi()),
      nextControlId_(kFirstControlId),
      views_(std::make_unique<MainFormViews>()) {
  // 1. The window, its menu, its page control and the page that shows
  //    first, all empty.
  registerClasses(windowProc, sheetProc);
  readDecimalSeparator();
  const form::FormSettings settings = form::mainFormSettings();
  fonts_.push_back(createFont(settings.font, dpi_));
  RECT frame{0, 0, scaled(settings.clientWidth, dpi_), scaled(settings.clientHeight, dpi_)};
  const DWORD style = frameStyle(settings);
  AdjustWindowRectEx(&frame, style, TRUE, 0);
  // Made where it will show, centred for the size it is made at: moved
  // again only where the menu bar takes another line.
  const ScreenPoint at = centredOnPrimaryScreen(frame.right - frame.left, frame.bottom - frame.top);
  window_ = CreateWindowExW(0, kFormClass, widen(settings.caption).c_str(), style, at.x, at.y,
                            frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                            GetModuleHandleW(nullptr), this);
  if (window_ == nullptr) throw std::runtime_error("the main window cannot be made");
  setControlName(window_, settings.name);
  buildMenu();
  keepClientSize();
  buildPageControl();

  // 2. The page that shows first, made and filled: its input text's change
  //    event finds no selection yet.
  const std::size_t first = tabIndex(buildOrder().front());
  buildPage(first);
  showPage(static_cast<int>(first));

  // 3. Shown at the end of construction, centred on the screen, the focus on
  //    the page control's tab strip.
  placeOnScreen();
  if (settings.visible) ShowWindow(window_, SW_SHOW);
  focus_ = findControl(window_, form::firstFocus());
  if (focus_ == nullptr) focus_ = control(form::firstFocus());
  SetFocus(focus_);

  // 4. The other pages, in their order, and the About dialog made once the
  //    window is up and drawn, and only then the controls named for screen readers (loading
  //    the accessibility runtime would hold up the window's first showing
  //    too): a timer's message comes when no input or painting waits.
  //    Turning to a page, or opening the dialog, before then makes it at
  //    once.
  drawnPending_ = SetTimer(window_, kBuildPagesTimer, USER_TIMER_MINIMUM, nullptr) != 0;
  if (!drawnPending_) {
    buildRemainingPages();
    PostMessageW(window_, kNameControlsMessage, 0, 0);
  }
}

TmainForm::~TmainForm() {
  if (window_ != nullptr) {
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
  }
  if (comInitialised_) uninitialiseCom();
  for (HFONT font : fonts_) DeleteObject(font);
  for (HBRUSH brush : brushes_) DeleteObject(brush);
}

HWND TmainForm::control(std::string_view name) {
  buildRemainingPages();
  if (name == form::mainFormSettings().name) return window_;
  return findControl(window_, name);
}

void TmainForm::pinDecimalSeparator(char separator) {
  separatorPinned_ = true;
  settings_.decimalSeparator = separator;
}

bool TmainForm::preTranslate(MSG& message) {
  if (turnPage(message)) return true;
  return IsDialogMessageW(window_, &message) != 0;
}

bool TmainForm::turnPage(const MSG& message) {
  if (message.message != WM_KEYDOWN ||
      (message.hwnd != window_ && IsChild(window_, message.hwnd) == 0))
    return false;
  PageKey key = PageKey::Other;
  if (message.wParam == VK_TAB) key = PageKey::Tab;
  if (message.wParam == VK_NEXT) key = PageKey::PageDown;
  if (message.wParam == VK_PRIOR) key = PageKey::PageUp;
  const KeyModifiers modifiers{GetKeyState(VK_CONTROL) < 0, GetKeyState(VK_SHIFT) < 0,
                               GetKeyState(VK_MENU) < 0};
  const int current = static_cast<int>(SendMessageW(pageControl_, TCM_GETCURSEL, 0, 0));
  const std::optional<int> next =
      pageAfterKey(key, modifiers, current, static_cast<int>(sheets_.size()));
  if (!next) return false;
  // The focus stays on the tab strip; from a control of the page it goes to
  // the first tab stop of the page shown.
  HWND focus = GetFocus();
  const bool inPage = focus != nullptr && focus != pageControl_ && IsChild(window_, focus) != 0;
  showPage(*next);
  if (inPage) {
    // The sheet's controls were made in tab order.
    HWND first = GetWindow(sheets_[static_cast<std::size_t>(*next)], GW_CHILD);
    while (first != nullptr && (GetWindowLongPtrW(first, GWL_STYLE) & WS_TABSTOP) == 0)
      first = GetWindow(first, GW_HWNDNEXT);
    if (first != nullptr) SetFocus(first);
  }
  return true;
}

void TmainForm::readDecimalSeparator() {
  if (separatorPinned_) return;
  settings_.decimalSeparator = userDecimalSeparator();
}

int TmainForm::newControlId(const form::Handler& command) {
  const int id = reserveControlIds(1);
  if (!command.empty()) events_[id].command = command;
  return id;
}

int TmainForm::reserveControlIds(int count) {
  const int first = nextControlId_;
  nextControlId_ += count;
  return first;
}

bool TmainForm::textChanged(HWND edit) {
  // A change notice after which the text is what it was (an edit may send
  // one when only its selection changes) is no change of the text, unless
  // the user wrote it (a character typed over the same character selected).
  const bool written = SendMessageW(edit, EM_GETMODIFY, 0, 0) != 0;
  SendMessageW(edit, EM_SETMODIFY, FALSE, 0);
  std::wstring now = windowText(edit);
  const auto last = changedTexts_.find(edit);
  if (!written && last != changedTexts_.end() && last->second == now) return false;
  changedTexts_[edit] = std::move(now);
  return true;
}

void TmainForm::buildMenu() {
  HMENU bar = CreateMenu();
  std::map<std::string, HMENU> menus;
  for (const form::MenuItem& item : form::mainMenu()) {
    const std::wstring caption = widen(item.caption);
    if (item.parent == form::kMainMenuName) {
      HMENU menu = CreatePopupMenu();
      menus[item.name] = menu;
      AppendMenuW(bar, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(menu), caption.c_str());
    } else {
      const int id = newControlId(item.onClick);
      AppendMenuW(menus.at(item.parent), MF_STRING, static_cast<UINT_PTR>(id), caption.c_str());
    }
  }
  SetMenu(window_, bar);
}

void TmainForm::buildPageControl() {
  // 1. The page control and its tabs, in tab order.
  const form::Control tabs = form::pageControl1();
  pageControl_ = createControl(tabs, window_, newControlId({}), dpi_, fonts_[0]);
  unnamed_.emplace_back(pageControl_, tabs);
  laidOut_.emplace_back(pageControl_, tabs);
  // No padding across while the tabs go in: laid out no wider than the
  // strip, it needs no scroll arrows (fitTabs() gives the padding).
  SendMessageW(pageControl_, TCM_SETPADDING, 0,
               MAKELPARAM(0, scaled(form::tabPadding().down, dpi_)));
  for (const Category category : form::kPageOrder) {
    std::wstring caption = widen(form::tabSheet(category).text);
    TCITEMW tab{};
    tab.mask = TCIF_TEXT;
    tab.pszText = caption.data();
    SendMessageW(pageControl_, TCM_INSERTITEMW, sheets_.size(), reinterpret_cast<LPARAM>(&tab));
    sheets_.push_back(nullptr);
  }
  fitTabs();

  // 2. The IDs of each page's controls, in tab order, whenever they are made.
  for (std::size_t k = 0; k < form::kPageOrder.size(); ++k)
    firstPageIds_.push_back(reserveControlIds(static_cast<int>(form::kPageRoles.size())));
}

void TmainForm::buildPage(std::size_t index) {
  // A sheet and its controls, tab stops first in their order, so that the
  // order of the windows is the tab order, each event of a control going
  // straight to the page event its description names; then the page's view
  // over them, and the page's first state.
  const Category category = form::kPageOrder[index];
  const form::Control sheetControl = form::tabSheet(category);
  HWND sheet = CreateWindowExW(WS_EX_CONTROLPARENT, kSheetClass, L"", WS_CHILD | WS_CLIPCHILDREN, 0,
                               0, 0, 0, window_, nullptr, GetModuleHandleW(nullptr), this);
  if (sheet == nullptr) throw std::runtime_error("a page cannot be made: " + sheetControl.name);
  setControlName(sheet, sheetControl.name);
  sheets_[index] = sheet;
  placeSheet(index);
  std::vector<form::Control> controls = form::pageControls(category);
  sortByTabOrder(controls, [](const form::Control& c) { return c.tabOrder; });
  std::map<form::PageRole, HWND> made;
  int id = firstPageIds_[index];
  for (const form::Control& c : controls) {
    HFONT font = fonts_[0];
    if (c.font) {
      fonts_.push_back(createFont(*c.font, dpi_));
      font = fonts_.back();
    }
    if (!c.onClick.empty()) events_[id].onClick = pageEventHandler(c.onClick);
    if (!c.onChange.empty()) events_[id].onChange = pageEventHandler(c.onChange);
    HWND window = createControl(c, sheet, id++, dpi_, font);
    if (window == nullptr) throw std::runtime_error("a control cannot be made: " + c.name);
    unnamed_.emplace_back(window, c);
    laidOut_.emplace_back(window, c);
    for (const form::PageRole role : form::kPageRoles) {
      if (form::pageControl(category, role).name == c.name) made[role] = window;
    }
    // Its own colours, or the sheet's face under a label's text.
    if (c.colour || c.fontColour) {
      const COLORREF background = colourRef(c.colour.value_or(form::clWindow));
      COLORREF text = colourRef(c.fontColour.value_or(form::clWindowText));
      const auto rgb = [](COLORREF r) {
        return form::Rgb{GetRValue(r), GetGValue(r), GetBValue(r)};
      };
      if (const auto readable = readableTextColour(c, rgb(background), rgb(text)))
        text = RGB(readable->red, readable->green, readable->blue);
      brushes_.push_back(CreateSolidBrush(background));
      looks_[window] = {brushes_.back(), text, false};
    } else if (c.kind == form::ControlKind::Label) {
      looks_[window] = {GetSysColorBrush(COLOR_BTNFACE), GetSysColor(COLOR_WINDOWTEXT), true};
    }
  }
  using R = form::PageRole;
  auto& view = views_->byCategory[static_cast<std::size_t>(category)];
  view = std::make_unique<WinPageView>(PageWindows{
      made.at(R::FromListBox), made.at(R::ToListBox), made.at(R::FromEdit), made.at(R::ToEdit),
      made.at(R::FromBottomLabel), made.at(R::ToBottomLabel),
      form::pageControl(category, R::FromBottomLabel).bounds,
      form::pageControl(category, R::ToBottomLabel).bounds, dpi_});
  pageBuilt(category, *view, settings_);
}

void TmainForm::buildRemainingPages() {
  for (const Category category : buildOrder()) {
    if (sheets_[tabIndex(category)] == nullptr) buildPage(tabIndex(category));
  }
}

void TmainForm::keepClientSize() {
  // The menu bar may take more than one line: the client area keeps its size.
  const form::FormSettings settings = form::mainFormSettings();
  RECT client;
  GetClientRect(window_, &client);
  const int width = scaled(settings.clientWidth, dpi_),
            height = scaled(settings.clientHeight, dpi_);
  if (client.right == width && client.bottom == height) return;
  RECT outer;
  GetWindowRect(window_, &outer);
  SetWindowPos(window_, nullptr, 0, 0, outer.right - outer.left + width - client.right,
               outer.bottom - outer.top + height - client.bottom,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

namespace {

// The page control's display area, in its parent's coordinates.
RECT displayArea(HWND pageControl) {
  RECT display;
  GetWindowRect(pageControl, &display);
  MapWindowPoints(nullptr, GetParent(pageControl), reinterpret_cast<POINT*>(&display), 2);
  SendMessageW(pageControl, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&display));
  return display;
}

}  // namespace

void TmainForm::placeSheets() {
  // The sheets fill the page control's display area, as its siblings above
  // it, each above those before it in tab order.
  const RECT display = displayArea(pageControl_);
  for (HWND sheet : sheets_) {
    if (sheet == nullptr) continue;  // not made yet
    SetWindowPos(sheet, HWND_TOP, display.left, display.top, display.right - display.left,
                 display.bottom - display.top, SWP_NOACTIVATE);
  }
}

void TmainForm::placeSheet(std::size_t index) {
  // One sheet made after others: where placeSheets() puts it, just below
  // the nearest later sheet made, or on top of them all.
  HWND after = HWND_TOP;
  for (std::size_t k = index + 1; k < sheets_.size(); ++k) {
    if (sheets_[k] != nullptr) {
      after = sheets_[k];
      break;
    }
  }
  const RECT display = displayArea(pageControl_);
  SetWindowPos(sheets_[index], after, display.left, display.top, display.right - display.left,
               display.bottom - display.top, SWP_NOACTIVATE);
}

void TmainForm::layOutAgain(int dpi, const RECT& suggested) {
  // At another density (the window moved to another monitor, or the scale
  // changed): the frame where the system suggests, then every font and
  // control as at start, scaled to it.
  dpi_ = dpi;
  SetWindowPos(window_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  keepClientSize();
  const std::vector<HFONT> old = std::move(fonts_);
  fonts_.clear();
  fonts_.push_back(createFont(form::mainFormSettings().font, dpi_));
  for (const auto& [window, c] : laidOut_) {
    HFONT font = fonts_[0];
    if (c.font) {
      fonts_.push_back(createFont(*c.font, dpi_));
      font = fonts_.back();
    }
    const form::Bounds& b = c.bounds;
    SetWindowPos(window, nullptr, scaled(b.left, dpi_), scaled(b.top, dpi_), scaled(b.width, dpi_),
                 scaled(b.height, dpi_), SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    if (c.kind == form::ControlKind::ListBox)
      SendMessageW(window, LB_SETITEMHEIGHT, 0, scaled(c.itemHeight, dpi_));
    if (c.kind == form::ControlKind::Label && c.autoSize) fitLabelToText(window, c.bounds, dpi_);
  }
  for (auto& view : views_->byCategory) {
    if (view != nullptr) view->setDpi(dpi_);
  }
  fitTabs();
  placeSheets();
  for (HFONT font : old) DeleteObject(font);
  RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void TmainForm::fitTabs() {
  // All five tabs in view, whole: the padding either side of a caption
  // narrowed, from the tab control's own, until the tabs' captions,
  // measured in the strip's font, fit its width.
  RECT strip;
  GetClientRect(pageControl_, &strip);
  const int count = static_cast<int>(SendMessageW(pageControl_, TCM_GETITEMCOUNT, 0, 0));
  const form::TabPadding padding = form::tabPadding();
  const int down = scaled(padding.down, dpi_);
  // Measured from the first tab: a strip that scrolled shows it again.
  const LRESULT current = SendMessageW(pageControl_, TCM_GETCURSEL, 0, 0);
  SendMessageW(pageControl_, TCM_SETCURSEL, 0, 0);
  const auto restore = [&] {
    if (current >= 0) SendMessageW(pageControl_, TCM_SETCURSEL, static_cast<WPARAM>(current), 0);
  };
  // The right end of the last tab with the padding `across`, where it has one.
  const auto lastRight = [&](int across) -> std::optional<LONG> {
    SendMessageW(pageControl_, TCM_SETPADDING, 0, MAKELPARAM(across, down));
    // The tabs laid out again with the new padding.
    SendMessageW(pageControl_, WM_SETFONT, reinterpret_cast<WPARAM>(fonts_[0]), FALSE);
    RECT last{};
    if (SendMessageW(pageControl_, TCM_GETITEMRECT, static_cast<WPARAM>(count - 1),
                     reinterpret_cast<LPARAM>(&last)) == 0)
      return std::nullopt;
    return last.right;
  };
  const auto fits = [&](int across) {
    const std::optional<LONG> right = lastRight(across);
    return right && *right <= strip.right;
  };
  // Each step of padding widens every tab by a pixel either side: from the
  // tabs with none, the widest padding that fits follows at once, taken
  // where the tabs with it end where that says; otherwise every padding is
  // tried down from the widest. Laid out no wider than the strip, the tabs
  // need no scroll arrows on the way.
  const int widest = scaled(padding.across, dpi_);
  const std::optional<LONG> bare = lastRight(0);
  if (bare && *bare > strip.right) {  // none fits: none
    restore();
    return;
  }
  bool found = false;
  if (bare && count > 0) {
    const LONG step = 2 * static_cast<LONG>(count);
    const auto across = static_cast<int>(std::min<LONG>(widest, (strip.right - *bare) / step));
    found = across <= 0 || lastRight(across) == *bare + step * across;
  }
  for (int across = widest; !found && across >= 0; --across) found = fits(across);
  restore();
}

void TmainForm::nameControls() {
  if (!comInitialised_) comInitialised_ = initialiseCom();
  ScreenReaderNames names;
  for (const auto& [window, control] : unnamed_) names.name(window, control);
  unnamed_.clear();
}

void TmainForm::showPage(int index) {
  if (index >= 0 && static_cast<std::size_t>(index) < sheets_.size() &&
      sheets_[static_cast<std::size_t>(index)] == nullptr)
    buildPage(static_cast<std::size_t>(index));
  SendMessageW(pageControl_, TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
  for (std::size_t k = 0; k < sheets_.size(); ++k) {
    if (sheets_[k] != nullptr)
      ShowWindow(sheets_[k], static_cast<int>(k) == index ? SW_SHOW : SW_HIDE);
  }
}

void TmainForm::placeOnScreen() {
  // Centred for the frame's size now; already there unless the size changed
  // since the window was made.
  RECT outer;
  GetWindowRect(window_, &outer);
  const ScreenPoint at = centredOnPrimaryScreen(outer.right - outer.left, outer.bottom - outer.top);
  if (at.x != outer.left || at.y != outer.top)
    SetWindowPos(window_, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CALLBACK TmainForm::windowProc(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_NCCREATE) {
    auto* form = static_cast<TmainForm*>(reinterpret_cast<CREATESTRUCTW*>(l)->lpCreateParams);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    form->window_ = window;
  }
  auto* form = reinterpret_cast<TmainForm*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (form == nullptr) return DefWindowProcW(window, message, w, l);
  return form->onMessage(message, w, l);
}

LRESULT CALLBACK TmainForm::sheetProc(HWND window, UINT message, WPARAM w, LPARAM l) {
  // A sheet hands its controls' notifications and colours to the form.
  switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
      return SendMessageW(GetParent(window), message, w, l);
    default:
      return DefWindowProcW(window, message, w, l);
  }
}

LRESULT TmainForm::onMessage(UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_COMMAND: {
      // A menu command, or a control's notification: the event its
      // description names. A control with none (a read-only box announcing
      // the text written to it; Enter and Esc in a box) reaches nothing.
      const auto found = events_.find(LOWORD(w));
      if (found == events_.end()) return 0;
      const ControlEvents& events = found->second;
      const int code = HIWORD(w);
      if (l == 0 && code == 0) {
        runCommand(events.command);
      } else if (code == LBN_SELCHANGE && events.onClick != nullptr) {
        (this->*events.onClick)();
      } else if (code == EN_CHANGE && events.onChange != nullptr &&
                 textChanged(reinterpret_cast<HWND>(l))) {
        (this->*events.onChange)();
      }
      return 0;
    }
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(l);
      if (header->hwndFrom == pageControl_ && header->code == TCN_SELCHANGE) {
        runGuarded(errorReport(), [this] {
          showPage(static_cast<int>(SendMessageW(pageControl_, TCM_GETCURSEL, 0, 0)));
        });
      }
      return 0;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
      if (looks_.count(reinterpret_cast<HWND>(l)) == 0) break;
      return colourControl(reinterpret_cast<HDC>(w), reinterpret_cast<HWND>(l));
    case WM_ACTIVATE:
      // The focus goes back where it was when the window is active again.
      if (LOWORD(w) == WA_INACTIVE) {
        if (HWND focus = GetFocus(); focus != nullptr && IsChild(window_, focus)) focus_ = focus;
      } else if (focus_ != nullptr) {
        SetFocus(focus_);
        return 0;
      }
      break;
    case WM_DPICHANGED:
      runGuarded(errorReport(),
                 [this, w, l] { layOutAgain(HIWORD(w), *reinterpret_cast<const RECT*>(l)); });
      return 0;
    case WM_SETTINGCHANGE:
      if (l != 0 && std::wstring_view(reinterpret_cast<const wchar_t*>(l)) == L"intl")
        readDecimalSeparator();
      break;
    case WM_TIMER: {
      if (w != kBuildPagesTimer) break;
      KillTimer(window_, kBuildPagesTimer);
      drawnPending_ = false;
      // A page that cannot be made ends the program, as at start.
      bool built = false;
      runGuarded(errorReport(), [this, &built] {
        buildRemainingPages();
        makeAboutDialog();
        built = true;
      });
      if (!built) {
        PostQuitMessage(0);
        return 0;
      }
      PostMessageW(window_, kNameControlsMessage, 0, 0);
      return 0;
    }
    case kNameControlsMessage:
      runGuarded(errorReport(), [this] { nameControls(); });
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window_, message, w, l);
}

LRESULT TmainForm::colourControl(HDC dc, HWND control) {
  const ControlLook& look = looks_.at(control);
  SetTextColor(dc, look.text);
  if (look.transparent) {
    SetBkMode(dc, TRANSPARENT);
  } else {
    LOGBRUSH brush;
    GetObjectW(look.background, sizeof brush, &brush);
    SetBkColor(dc, brush.lbColor);
  }
  return reinterpret_cast<LRESULT>(look.background);
}

void TmainForm::quit() {
  PostQuitMessage(0);
}

void TmainForm::makeAboutDialogLater(std::function<void()> make) {
  makeAbout_ = std::move(make);
  if (!drawnPending_) makeAboutDialog();
}

void TmainForm::makeAboutDialog() {
  if (!makeAbout_) return;
  const std::function<void()> make = std::move(makeAbout_);
  makeAbout_ = nullptr;
  make();
}

void TmainForm::showAboutDialog() {
  makeAboutDialog();
  if (about_ != nullptr) about_->ShowModal(window_);
}

}  // namespace velunor::winapi
