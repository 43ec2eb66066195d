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
#include "page/user_decimal_separator.h"
#include "form/main_form_description.h"
#include "number/number_text.h"
#include "winapi/about_form.h"
#include "winapi/controls.h"
#include "winapi/error_report.h"
#include "winapi/page_view.h"
#include "winapi/resources.h"
#include "winapi/tab_strip.h"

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

}  // namespace

TmainForm::TmainForm()
    : FormWindow(form::mainFormSettings(), messageBoxReport()),
      MainFormHandlers(messageBoxReport()),
      nextControlId_(kFirstControlId),
      separator_(userDecimalSeparator),
      views_(std::make_unique<MainFormViews>()) {
  // 1. The window, its menu, its page control and the page that shows
  //    first, all empty.
  registerFormClass(kFormClass, windowProc, true);
  registerFormClass(kSheetClass, sheetProc, false);
  const form::FormSettings settings = form::mainFormSettings();
  RECT frame{0, 0, scaled(settings.clientWidth, dpi()), scaled(settings.clientHeight, dpi())};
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
  HWND focus = findControl(window_, form::firstFocus());
  if (focus == nullptr) focus = control(form::firstFocus());
  keepFocus(focus);
  SetFocus(focus);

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
  // The window goes while the pages it would tell of its end still exist.
  if (window_ != nullptr) {
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
    window_ = nullptr;
  }
  if (comInitialised_) uninitialiseCom();
}

HWND TmainForm::control(std::string_view name) {
  buildRemainingPages();
  if (name == form::mainFormSettings().name) return window_;
  return findControl(window_, name);
}

void TmainForm::pinDecimalSeparator(char separator) {
  separator_.pin(separator);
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
    if (first != nullptr) {
      SetFocus(first);
      // As Tab leaves a box it moves into: its text selected, so that what
      // is typed next replaces it.
      if ((SendMessageW(first, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) != 0)
        SendMessageW(first, EM_SETSEL, 0, -1);
    }
  }
  return true;
}

int TmainForm::reserveControlIds(int count) {
  const int first = nextControlId_;
  nextControlId_ += count;
  return first;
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
      const int id = reserveControlIds(1);
      if (!item.onClick.empty()) addCommand(id, [this, h = item.onClick] { runCommand(h); });
      AppendMenuW(menus.at(item.parent), MF_STRING, static_cast<UINT_PTR>(id), caption.c_str());
    }
  }
  SetMenu(window_, bar);
}

void TmainForm::buildPageControl() {
  // 1. The page control and its tabs, in tab order.
  const form::Control tabs = form::pageControl1();
  pageControl_ = addControl(tabs, window_, reserveControlIds(1));
  unnamed_.emplace_back(pageControl_, tabs);
  keepFont(insertTabs(pageControl_, formFont(), form::mainFormSettings().font, dpi()));
  sheets_.assign(form::kPageOrder.size(), nullptr);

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
  std::vector<form::RoleControl> controls = form::pageControlsWithRoles(category);
  sortByTabOrder(controls, [](const form::RoleControl& c) { return c.control.tabOrder; });
  std::map<form::PageRole, HWND> made;
  int id = firstPageIds_[index];
  for (const auto& [role, c] : controls) {
    Events events;
    if (!c.onClick.empty())
      events.onClick = [this, h = pageEventHandler(c.onClick)] { (this->*h)(); };
    if (!c.onChange.empty())
      events.onChange = [this, h = pageEventHandler(c.onChange)] { (this->*h)(); };
    HWND window = addControl(c, sheet, id++, std::move(events));
    unnamed_.emplace_back(window, c);
    made[role] = window;
  }
  using R = form::PageRole;
  auto& view = views_->byCategory[static_cast<std::size_t>(category)];
  view = std::make_unique<WinPageView>(
      PageWindows{made.at(R::FromListBox), made.at(R::ToListBox), made.at(R::FromEdit),
                  made.at(R::ToEdit), made.at(R::FromBottomLabel), made.at(R::ToBottomLabel),
                  form::pageControl(category, R::FromBottomLabel).bounds,
                  form::pageControl(category, R::ToBottomLabel).bounds, dpi()});
  pageBuilt(category, *view, separator_.settings());
}

void TmainForm::buildRemainingPages() {
  for (const Category category : buildOrder()) {
    if (sheets_[tabIndex(category)] == nullptr) buildPage(tabIndex(category));
  }
}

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

void TmainForm::laidOutAt(int dpi) {
  // The unit labels sized at the new density from now on, the tabs fitted
  // to the strip again, the sheets to its display area.
  for (auto& view : views_->byCategory) {
    if (view != nullptr) view->setDpi(dpi);
  }
  keepFont(fitTabs(pageControl_, formFont(), form::mainFormSettings().font, dpi));
  placeSheets();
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
  if (const std::optional<LRESULT> answered = commonMessage(message, w, l)) return *answered;
  switch (message) {
    case WM_COMMAND:
      return 0;  // a notification no event is connected to
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(l);
      if (header->hwndFrom == pageControl_ && header->code == TCN_SELCHANGE) {
        runGuarded(errorReport(), [this] {
          showPage(static_cast<int>(SendMessageW(pageControl_, TCM_GETCURSEL, 0, 0)));
        });
      }
      return 0;
    }
    case WM_ACTIVATE:
      // The focus goes back where it was when the window is active again,
      // once it is restored (activated while still minimised, it keeps none).
      if (LOWORD(w) != WA_INACTIVE && HIWORD(w) == 0) {
        giveFocusBack();
        return 0;
      }
      break;
    case WM_SETFOCUS:
      // The window itself given the focus (restored, or by the system): on
      // to the control that had it.
      giveFocusBack();
      return 0;
    case WM_SIZE:
      // Restored while active, with the focus nowhere or on the window
      // itself (minimised, it kept none).
      if (w == SIZE_RESTORED && GetActiveWindow() == window_) {
        if (HWND focus = GetFocus(); focus == nullptr || focus == window_) giveFocusBack();
      }
      break;
    case WM_SETTINGCHANGE:
      if (l != 0 && std::wstring_view(reinterpret_cast<const wchar_t*>(l)) == L"intl")
        separator_.userSettingsChanged();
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
