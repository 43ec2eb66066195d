#include "winapi/focus_ring.h"

#include "form/focus_ring.h"
#include "form/readable_colour.h"
#include "winapi/controls.h"
#include "winapi/form_window.h"

namespace velunor::winapi {
namespace {

constexpr wchar_t kRingClass[] = L"VelunorFocusRing";

RECT toRect(const form::Bounds& b) {
  return {b.left, b.top, b.left + b.width, b.top + b.height};
}

form::Rgb rgb(COLORREF c) {
  return {GetRValue(c), GetGValue(c), GetBValue(c)};
}

COLORREF ringColour() {
  const form::Rgb c =
      form::focusColour(rgb(GetSysColor(COLOR_HIGHLIGHT)), rgb(GetSysColor(COLOR_WINDOWTEXT)),
                        rgb(GetSysColor(COLOR_BTNFACE)), rgb(GetSysColor(COLOR_BTNFACE)));
  return RGB(c.red, c.green, c.blue);
}

LRESULT CALLBACK ringProcedure(HWND window, UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_NCHITTEST:
      return HTTRANSPARENT;  // the mouse goes to what lies under the ring
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      // In the scheme's colours as they are now.
      HBRUSH brush = CreateSolidBrush(ringColour());
      FillRect(dc, &paint.rcPaint, brush);
      DeleteObject(brush);
      EndPaint(window, &paint);
      return 0;
    }
    default:
      return DefWindowProcW(window, message, w, l);
  }
}

}  // namespace

FocusRing::~FocusRing() {
  if (ring_ != nullptr && IsWindow(ring_) != 0) DestroyWindow(ring_);
}

void FocusRing::follow(HWND control, int dpi) {
  if (control == nullptr) {
    if (ring_ != nullptr) ShowWindow(ring_, SW_HIDE);
    return;
  }
  HWND parent = GetParent(control);
  if (ring_ == nullptr || IsWindow(ring_) == 0) {
    registerFormClass(kRingClass, ringProcedure, false);
    ring_ = CreateWindowExW(WS_EX_NOACTIVATE, kRingClass, L"", WS_CHILD, 0, 0, 0, 0, parent,
                            nullptr, GetModuleHandleW(nullptr), nullptr);
    if (ring_ == nullptr) return;
  } else if (GetParent(ring_) != parent) {
    SetParent(ring_, parent);
  }
  // 1. Round the control in its parent's coordinates, at the screen's
  //    density, as the description places it.
  RECT inner;
  GetWindowRect(control, &inner);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&inner), 2);
  const form::FocusRingEdges edges = form::focusRingAround(
      {inner.left, inner.top, inner.right - inner.left, inner.bottom - inner.top}, dpi);
  const RECT outer = toRect(edges.outer), hole = toRect(edges.inner);
  // 2. The ring alone: the outer rectangle less the inner one, clear of
  //    the parent's edges too (narrower there, where a control stands near
  //    them).
  RECT client;
  GetClientRect(parent, &client);
  const RECT room = toRect(form::focusRingRoom(client.right, client.bottom));
  RECT shown;
  if (IntersectRect(&shown, &outer, &room) == 0) {
    ShowWindow(ring_, SW_HIDE);
    return;
  }
  const int w = shown.right - shown.left, h = shown.bottom - shown.top;
  HRGN region = CreateRectRgn(outer.left - shown.left, outer.top - shown.top,
                              outer.right - shown.left, outer.bottom - shown.top);
  HRGN cut = CreateRectRgn(hole.left - shown.left, hole.top - shown.top, hole.right - shown.left,
                           hole.bottom - shown.top);
  CombineRgn(region, region, cut, RGN_DIFF);
  DeleteObject(cut);
  SetWindowPos(ring_, HWND_TOP, shown.left, shown.top, w, h, SWP_NOACTIVATE | SWP_SHOWWINDOW);
  SetWindowRgn(ring_, region, TRUE);  // the system's from now on
  InvalidateRect(ring_, nullptr, TRUE);
}

}  // namespace velunor::winapi
