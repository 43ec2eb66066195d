#include "winapi/form_window.h"

#include <stdexcept>

#include "behaviour/control_colours.h"
#include "form/focus_ring.h"
#include "winapi/controls.h"
#include "winapi/resources.h"

namespace velunor::winapi {

void registerFormClass(const wchar_t* name, WNDPROC procedure, bool withIcon) {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW existing{};
  existing.cbSize = sizeof existing;
  if (GetClassInfoExW(instance, name, &existing) != 0) return;
  WNDCLASSEXW form{};
  form.cbSize = sizeof form;
  form.lpfnWndProc = procedure;
  form.hInstance = instance;
  if (withIcon) {
    form.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(kProgramIcon));
    // The small one loaded from the resource once, at the size the system
    // shows it, rather than made again from the large one by the system.
    form.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(kProgramIcon),
                                                 IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                                 GetSystemMetrics(SM_CYSMICON), LR_SHARED));
  }
  form.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // the arrow
  form.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  form.lpszClassName = name;
  if (RegisterClassExW(&form) == 0) throw std::runtime_error("a window class cannot be registered");
}

FormWindow::FormWindow(const form::FormSettings& settings, ErrorReport& errorReport)
    : settings_(settings), errorReport_(errorReport), dpi_(screenDpi()) {
  fonts_.emplace_back(createFont(settings_.font, dpi_));
}

FormWindow::~FormWindow() {
  if (window_ != nullptr) DestroyWindow(window_);
  // The fonts and brushes go after the controls drawn with them.
}

HFONT FormWindow::fontFor(const form::Control& control) {
  if (!control.font) return formFont();
  fonts_.emplace_back(createFont(*control.font, dpi_));
  return fonts_.back().get();
}

HWND FormWindow::addControl(const form::Control& control, HWND parent, int id, Events events) {
  HWND window = createControl(control, parent, id, dpi_, fontFor(control));
  if (window == nullptr) throw std::runtime_error("a control cannot be made: " + control.name);
  laidOut_.push_back({window, control});
  lookAsDescribed(window, control);
  if (events.onClick || events.onChange) events_[id] = std::move(events);
  return window;
}

void FormWindow::addCommand(int id, std::function<void()> command) {
  events_[id].onClick = std::move(command);
}

void FormWindow::lookAsDescribed(HWND window, const form::Control& control) {
  // 1. Its own colours, the text made readable on the background.
  if (control.colour || control.fontColour) {
    const COLORREF background = colourRef(control.colour.value_or(form::clWindow));
    COLORREF text = colourRef(control.fontColour.value_or(form::clWindowText));
    const auto rgb = [](COLORREF r) { return form::Rgb{GetRValue(r), GetGValue(r), GetBValue(r)}; };
    if (const auto readable = readableTextColour(control, rgb(background), rgb(text)))
      text = RGB(readable->red, readable->green, readable->blue);
    brushes_.emplace_back(CreateSolidBrush(background));
    looks_[window] = {brushes_.back().get(), text, false};
    return;
  }
  // 2. A label's text on the face under it.
  if (control.kind == form::ControlKind::Label) {
    looks_[window] = {GetSysColorBrush(COLOR_BTNFACE), GetSysColor(COLOR_WINDOWTEXT), true};
    return;
  }
  // 3. A read-only box as a box one can write in shows its text (the system
  //    would draw it on the face).
  if (control.kind == form::ControlKind::Edit && control.readOnly)
    looks_[window] = {GetSysColorBrush(COLOR_WINDOW), GetSysColor(COLOR_WINDOWTEXT), false};
}

void FormWindow::focusMoved() {
  // The control with the focus now, asked of the system rather than read
  // from the notice: codes of one class mean another thing in another's (a
  // list's "lost the focus" is a button's "double-clicked"), and a control
  // that loses the focus to another of the form (the tab strip, which sends
  // no notice of its own) finds the other there already.
  HWND focus = GetFocus();
  const bool ours = focus != nullptr && IsChild(window_, focus) != 0;
  // 1. Kept, to be given back when the form is active again: the focus
  //    leaving the form (to another program, a dialog, or none as the
  //    window is minimised) keeps the last control of its own.
  if (ours) lastFocus_ = focus;
  // 2. Ringed, where the description's kind of control draws a ring (the
  //    tab strip shows the focus on its current tab).
  bool ringed = false;
  if (ours) {
    for (const Laid& laid : laidOut_) {
      if (laid.window == focus) ringed = form::drawsFocusRing(laid.control.kind);
    }
  }
  ring_.follow(ringed ? focus : nullptr, dpi_);
}

void FormWindow::giveFocusBack() {
  if (lastFocus_ != nullptr && IsChild(window_, lastFocus_) != 0 &&
      IsWindowVisible(lastFocus_) != 0 && IsWindowEnabled(lastFocus_) != 0)
    SetFocus(lastFocus_);
}

bool FormWindow::textChanged(HWND edit) {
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

std::optional<LRESULT> FormWindow::commonMessage(UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_COMMAND: {
      // A box, a list or a button that took or lost the focus: the focus
      // kept and the ring follow it.
      const int notice = HIWORD(w);
      if (l != 0 && (notice == EN_SETFOCUS || notice == EN_KILLFOCUS || notice == LBN_SETFOCUS ||
                     notice == LBN_KILLFOCUS || notice == BN_SETFOCUS || notice == BN_KILLFOCUS))
        focusMoved();
      // A menu command, or a control's notification: what the table says. A
      // control with nothing there (a read-only box announcing the text
      // written to it; Enter and Esc in a box) reaches nothing.
      const auto found = events_.find(LOWORD(w));
      if (found == events_.end()) return std::nullopt;
      const Events& events = found->second;
      const int code = HIWORD(w);
      const bool menu = l == 0 && code == 0;
      const bool click = menu || code == BN_CLICKED || code == LBN_SELCHANGE;
      if (click && events.onClick) {
        events.onClick();
      } else if (code == EN_CHANGE && events.onChange && textChanged(reinterpret_cast<HWND>(l))) {
        events.onChange();
      }
      return 0;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX: {
      const auto found = looks_.find(reinterpret_cast<HWND>(l));
      if (found == looks_.end()) return std::nullopt;
      const Look& look = found->second;
      const auto dc = reinterpret_cast<HDC>(w);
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
    case WM_DPICHANGED:
      runGuarded(errorReport_,
                 [this, w, l] { layOutAt(HIWORD(w), *reinterpret_cast<const RECT*>(l)); });
      return 0;
    default:
      return std::nullopt;
  }
}

void FormWindow::keepClientSize() {
  RECT client;
  GetClientRect(window_, &client);
  const int width = scaled(settings_.clientWidth, dpi_),
            height = scaled(settings_.clientHeight, dpi_);
  if (client.right == width && client.bottom == height) return;
  RECT outer;
  GetWindowRect(window_, &outer);
  SetWindowPos(window_, nullptr, 0, 0, outer.right - outer.left + width - client.right,
               outer.bottom - outer.top + height - client.bottom,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void FormWindow::layOutAt(int dpi, const RECT& suggested) {
  // At another density (the window moved to another monitor, or the scale
  // changed): the frame where the system suggests, then every font and
  // control as at start, scaled to it, the old fonts freed once no control
  // is drawn with them.
  dpi_ = dpi;
  SetWindowPos(window_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  keepClientSize();
  std::vector<OwnedFont> old = std::move(fonts_);
  fonts_.clear();
  fonts_.emplace_back(createFont(settings_.font, dpi_));
  for (const Laid& laid : laidOut_) {
    const form::Control& c = laid.control;
    const form::Bounds& b = c.bounds;
    SetWindowPos(laid.window, nullptr, scaled(b.left, dpi_), scaled(b.top, dpi_),
                 scaled(b.width, dpi_), scaled(b.height, dpi_), SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageW(laid.window, WM_SETFONT, reinterpret_cast<WPARAM>(fontFor(c)), TRUE);
    if (c.kind == form::ControlKind::ListBox) {
      SendMessageW(laid.window, LB_SETITEMHEIGHT, 0, scaled(c.itemHeight, dpi_));
      showWholeRows(laid.window);
    }
    if (c.kind == form::ControlKind::Label && c.autoSize) fitLabelToText(laid.window, b, dpi_);
  }
  laidOutAt(dpi_);
  focusMoved();
  old.clear();
  RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

}  // namespace velunor::winapi
