#include "winapi/about_form.h"

#include <cstdint>
#include <optional>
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

TaboutForm::TaboutForm()
    : FormWindow(form::aboutFormSettings(), messageBoxReport()),
      AboutFormHandlers(messageBoxReport()) {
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
    window_ = nullptr;
  }
  if (icon_ != nullptr) DestroyIcon(icon_);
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
      // Ok's click, space or Enter while it has the focus (the table's).
      // Esc asks for IDCANCEL and Enter elsewhere for IDOK: the dialog has no
      // cancel or default button, so neither does anything.
      if (LOWORD(w) == IDOK && GetFocus() == button_) run(closeButton_);
      break;
    case WM_CLOSE:
      // The close box and the system menu's Close.
      runGuarded(errorReport(), [this] { closeDialog(); });
      return TRUE;
    case WM_NCDESTROY:
      // With its owner at the end.
      window_ = nullptr;
      open_ = false;
      return FALSE;
    default:
      break;
  }
  const std::optional<LRESULT> answered = commonMessage(message, w, l);
  if (!answered) return message == WM_COMMAND ? TRUE : FALSE;
  // A colour message answers with its brush; the others are handled.
  const bool colour =
      message == WM_CTLCOLORSTATIC || message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX;
  return colour ? static_cast<INT_PTR>(*answered) : TRUE;
}

void TaboutForm::build() {
  const form::FormSettings settings = form::aboutFormSettings();
  SetWindowTextW(window_, widen(settings.caption).c_str());
  setControlName(window_, settings.name);
  // 1. The client area at its size.
  keepClientSize();
  // 2. The controls, tab stops first in their order, so that the order of the
  //    windows is the tab order.
  std::vector<form::Control> controls = form::aboutControls();
  sortByTabOrder(controls, [](const form::Control& c) { return c.tabOrder; });
  int id = kCloseButtonId;
  ScreenReaderNames names;
  for (const form::Control& c : controls) {
    // The one button is Ok, whose click the description names.
    const bool ok = c.kind == form::ControlKind::Button;
    Events events;
    if (ok) events.onClick = [this, h = c.onClick] { run(h); };
    HWND window = addControl(c, window_, ok ? kCloseButtonId : ++id, std::move(events));
    if (ok) {
      closeButton_ = c.onClick;
      button_ = window;
    }
    if (c.kind == form::ControlKind::Image) image_ = window;
    names.name(window, c);
    if (firstStop_ == nullptr) firstStop_ = window;  // the first in the tab order
  }
  showIcon(dpi());
}

void TaboutForm::showIcon(int dpi) {
  // The program's icon loaded at the size it shows at this density.
  HICON old = icon_;
  icon_ =
      static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kProgramIcon),
                                    IMAGE_ICON, scaled(32, dpi), scaled(32, dpi), LR_DEFAULTCOLOR));
  if (image_ != nullptr) SendMessageW(image_, STM_SETICON, reinterpret_cast<WPARAM>(icon_), 0);
  if (old != nullptr) DestroyIcon(old);
}

void TaboutForm::laidOutAt(int dpi) {
  showIcon(dpi);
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
