// Where the keyboard is, always in view: the control with the focus ringed,
// one pixel clear of it, in a colour that stands out against the face at 3:1
// at least whatever the scheme, as the Qt window rings it. The system's own
// indicators (a dotted rectangle XORed onto a list's selected row, a caret)
// may not. The tab strip keeps its own: the focus rectangle round the
// current tab's caption.
#pragma once

#include <windows.h>

namespace velunor::winapi {

class FocusRing {
 public:
  FocusRing() = default;
  FocusRing(const FocusRing&) = delete;
  FocusRing& operator=(const FocusRing&) = delete;
  ~FocusRing();

  // Round `control` at `dpi`, above its siblings and deaf to the mouse, a
  // pixel clear of its parent's edges; nowhere for nullptr.
  void follow(HWND control, int dpi);

 private:
  HWND ring_ = nullptr;  // a child of the ringed control's parent
};

}  // namespace velunor::winapi
