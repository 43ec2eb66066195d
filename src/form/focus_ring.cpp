#include "form/focus_ring.h"

namespace velunor::form {
namespace {

Bounds grown(Bounds b, int by) {
  return {b.left - by, b.top - by, b.width + 2 * by, b.height + 2 * by};
}

}  // namespace

bool drawsFocusRing(ControlKind kind) {
  switch (kind) {
    case ControlKind::Edit:
    case ControlKind::ListBox:
    case ControlKind::Button:
      return true;
    case ControlKind::PageControl:
    case ControlKind::TabSheet:
    case ControlKind::Label:
    case ControlKind::Image:
      break;
  }
  return false;
}

FocusRingEdges focusRingAround(Bounds control, int dpi) {
  const int width = scaled(kFocusRingWidth, dpi);
  const int reach = width + scaled(kFocusRingClearance, dpi);
  const Bounds outer = grown(control, reach);
  return {outer, grown(outer, -width)};
}

Bounds focusRingRoom(int parentWidth, int parentHeight) {
  return {1, 1, parentWidth - 2, parentHeight - 2};
}

}  // namespace velunor::form
