// The ring round the control with the keyboard focus, as both windows draw
// it: which controls get one, and where it stands round a control at a
// density. Its colour is form::focusColour (readable_colour.h).
#pragma once

#include "form/form_types.h"

namespace velunor::form {

// The ring's width and the room between it and the control, in pixels at
// 96 dpi: two wide, one clear of the control.
inline constexpr int kFocusRingWidth = 2;
inline constexpr int kFocusRingClearance = 1;

// Whether a control of this kind is ringed while it has the focus: the
// boxes, the lists and the buttons. The page control shows the focus on its
// current tab itself; labels, images and sheets never take it.
bool drawsFocusRing(ControlKind kind);

// The ring round a control, in the same coordinates as the control's
// bounds: its outer edge, and its inner edge (the hole it leaves), both at
// the density asked for. The width and the clearance are scaled to it,
// rounded to the nearest pixel, halves up, each on its own.
struct FocusRingEdges {
  Bounds outer;
  Bounds inner;
  bool operator==(const FocusRingEdges&) const = default;
};
FocusRingEdges focusRingAround(Bounds control, int dpi);

// Where a ring shows on a parent of that size: a pixel clear of the
// parent's edges (at any density), where the style draws the frame round a
// page; a ring that reaches further is narrower there.
Bounds focusRingRoom(int parentWidth, int parentHeight);

}  // namespace velunor::form
