#include "winapi/about_form.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "behaviour/tab_order.h"
#include "form/about_form_description.h"
#include "winapi/controls.h"
#include "winapi/error_report.h"
#include "winapi/resources.h"

namespace velunor::winapi {
namespace {

constexpr int kCloseButtonId = 100;  // not IDOK or IDCANCEL: no default or cancel role

// An empty dialog template: the dialog's controls are made from the
// description when it opens, in pixels. Word-aligned, as a template must be.
struct alignas(4) DialogTemplate {
  DLGTEMPLATE dialog;
  WORD menu = 0, windowClass = 0, title = 0;
};

}  // namespace

TaboutForm::TaboutForm() : AboutFormHandlers(messageBoxReport()), dpi_(screenDpi()) {
  const form::FormSettings settings = form::aboutFormSettings();
  fonts_.push_back(createFont(settings.font, dpi_));
  icon_ = static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kProgramIcon),
                                        IMAGE_ICON, scaled(32, dpi_), scaled(32, dpi_),
                                        LR_DEFAULTCOLOR));
  addressBackground_ = CreateSolidBrush(GetSysColor(COLOR_WINDOW));
  // The dialog made once, hidden, its owner given at each opening.
  DialogTemplate empty{};
  // A dialog frame with a close box, no minimise or maximise button.
  empty.dialog.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
  window_ = CreateDialogIndirectParamW(GetModuleHandleW(nullptr), &empty.dialog, nullptr,
                                       dialogProc, reinterpret_cast<LPARAM>(this));
  if (window_ == nullptr) throw std::runtime_error("the About dialog cannot be made");
  build();
}

TaboutForm::~TaboutForm() {
  if (window_ != nullptr) {
    SetWindowLongPtrW(window_, DWLP_USER, 0);
    DestroyWindow(window_);
  }
  for (HFONT font : fonts_) DeleteObject(font);
  if (icon_ != nullptr) DestroyIcon(icon_);
  DeleteObject(addressBackground_);
}

void TaboutForm::ShowModal(HWND owner) {
  if (window_ == nullptr) return;
  // Owned by the window it is shown over, centred over it, which takes no
  // input until the dialog closes.
  SetWindowLongPtrW(window_, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
  placeOver(owner);
  EnableWindow(owner, FALSE);
  ShowWindow(window_, SW_SHOW);
  // Through the dialog manager, so that a focused button presses on Enter.
  HWND focus = focus_ != nullptr && IsChild(window_, focus_) ? focus_ : firstStop_;
  SendMessageW(window_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(focus), TRUE);
  open_ = true;
  MSG message;
  bool quit = false;
  while (open_) {
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got <= 0) {
      quit = got == 0;
      break;
    }
    if (IsDialogMessageW(window_, &message) != 0) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  open_ = false;
  // The owner enabled before the dialog is hidden, so that it is the window
  // made active again.
  if (HWND now = GetFocus(); now != nullptr && IsChild(window_, now)) focus_ = now;
  EnableWindow(owner, TRUE);
  ShowWindow(window_, SW_HIDE);
  SetActiveWindow(owner);
  if (quit) PostQuitMessage(static_cast<int>(message.wParam));  // for the main loop
}

void TaboutForm::closeDialog() {
  open_ = false;  // the modal loop ends and hides the dialog
}

INT_PTR CALLBACK TaboutForm::dialogProc(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_INITDIALOG) {
    auto* form = reinterpret_cast<TaboutForm*>(l);
    SetWindowLongPtrW(window, DWLP_USER, l);
    form->window_ = window;
  }
  auto* form = reinterpret_cast<TaboutForm*>(GetWindowLongPtrW(window, DWLP_USER));
  return form == nullptr ? FALSE : form->onMessage(message, w, l);
}

INT_PTR TaboutForm::onMessage(UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_INITDIALOG:
      return FALSE;  // built, and given the focus, by the form
    case WM_COMMAND:
      // Ok's click, space or Enter while it has the focus. Esc asks for
      // IDCANCEL and Enter elsewhere for IDOK: the dialog has no cancel or
      // default button, so neither does anything.
      if (LOWORD(w) == kCloseButtonId && HIWORD(w) == BN_CLICKED) run(closeButton_);
      if (LOWORD(w) == IDOK && GetFocus() == button_) run(closeButton_);
      return TRUE;
    case WM_CLOSE:
      // The close box and the system menu's Close.
      runGuarded(errorReport(), [this] { closeDialog(); });
      return TRUE;
    case WM_DPICHANGED:
      runGuarded(errorReport(),
                 [this, w, l] { rebuildAt(HIWORD(w), *reinterpret_cast<const RECT*>(l)); });
      return TRUE;
    case WM_NCDESTROY:
      // With its owner at the end.
      window_ = nullptr;
      open_ = false;
      return FALSE;
    case WM_CTLCOLORSTATIC: {
      // The read-only addresses on the window colour, as edits show text.
      const auto control = reinterpret_cast<HWND>(l);
      if (std::find(addresses_.begin(), addresses_.end(), control) == addresses_.end())
        return FALSE;
      SetBkColor(reinterpret_cast<HDC>(w), GetSysColor(COLOR_WINDOW));
      SetTextColor(reinterpret_cast<HDC>(w), GetSysColor(COLOR_WINDOWTEXT));
      return reinterpret_cast<INT_PTR>(addressBackground_);
    }
    default:
      return FALSE;
  }
}

void TaboutForm::build() {
  const form::FormSettings settings = form::aboutFormSettings();
  SetWindowTextW(window_, widen(settings.caption).c_str());
  setControlName(window_, settings.name);
  // 1. The client area at its size.
  RECT frame{0, 0, scaled(settings.clientWidth, dpi_), scaled(settings.clientHeight, dpi_)};
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_EXSTYLE)));
  SetWindowPos(window_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // 2. The controls, tab stops first in their order, so that the order of the
  //    windows is the tab order.
  std::vector<form::Control> controls = form::aboutControls();
  sortByTabOrder(controls, [](const form::Control& c) { return c.tabOrder; });
  addresses_.clear();
  firstStop_ = nullptr;
  int id = kCloseButtonId;
  ScreenReaderNames names;
  for (const form::Control& c : controls) {
    HFONT font = fonts_[0];
    if (c.font) {
      fonts_.push_back(createFont(*c.font, dpi_));
      font = fonts_.back();
    }
    // The one button is Ok, whose click the description names.
    const int controlId = c.kind == form::ControlKind::Button ? kCloseButtonId : ++id;
    HWND window = createControl(c, window_, controlId, dpi_, font);
    if (window == nullptr) throw std::runtime_error("a control cannot be made: " + c.name);
    if (c.kind == form::ControlKind::Button) {
      closeButton_ = c.onClick;
      button_ = window;
    }
    if (c.kind == form::ControlKind::Image)
      SendMessageW(window, STM_SETICON, reinterpret_cast<WPARAM>(icon_), 0);
    names.name(window, c);
    if (c.kind == form::ControlKind::Edit) addresses_.push_back(window);
    if (firstStop_ == nullptr) firstStop_ = window;  // the first in the tab order
  }
}

void TaboutForm::rebuildAt(int dpi, const RECT& suggested) {
  // At another density: made again from the description, as at start, where
  // the system suggests.
  HWND focus = GetFocus();
  const bool buttonFocused = focus == button_;
  dpi_ = dpi;
  while (HWND child = GetWindow(window_, GW_CHILD)) DestroyWindow(child);
  for (HFONT font : fonts_) DeleteObject(font);
  fonts_.clear();
  fonts_.push_back(createFont(form::aboutFormSettings().font, dpi_));
  if (icon_ != nullptr) DestroyIcon(icon_);
  icon_ = static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kProgramIcon),
                                        IMAGE_ICON, scaled(32, dpi_), scaled(32, dpi_),
                                        LR_DEFAULTCOLOR));
  focus_ = nullptr;
  build();
  SetWindowPos(window_, nullptr, suggested.left, suggested.top, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  if (IsWindowVisible(window_) != 0 && (buttonFocused || focus != nullptr))
    SendMessageW(window_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(firstStop_), TRUE);
}

void TaboutForm::placeOver(HWND owner) {
  // Centred over the owner's outer frame at every opening, kept on the desktop.
  RECT o, d;
  GetWindowRect(owner, &o);
  GetWindowRect(window_, &d);
  const ScreenPoint at = centredOver({o.left, o.top, o.right - o.left, o.bottom - o.top},
                                     d.right - d.left, d.bottom - d.top, workArea());
  SetWindowPos(window_, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace velunor::winapi
