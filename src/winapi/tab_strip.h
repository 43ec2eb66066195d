// The main window's tab strip: a Windows tab control whose five tabs show
// whole, clear of their borders, in the width the description gives it.
#pragma once

#include <windows.h>

#include "form/form_types.h"
#include "winapi/form_window.h"

namespace velunor::winapi {

// The tabs of the description's pages, in tab order, on `pageControl`,
// fitted by fitTabs().
OwnedFont insertTabs(HWND pageControl, HFONT font, const form::Font& described, int dpi);

// All the tabs in view, whole, at `dpi`: the padding either side of a
// caption narrowed, from the description's, until the captions fit the
// strip's width, but no narrower than the room that keeps them clear of
// their tabs' borders and focus rectangle. The captions are drawn in `font`
// (`described`, made for `dpi`) where they fit so; otherwise in the same
// face a pixel smaller at a time, which is returned for the caller to keep
// as long as the strip (an empty one where `font` serves).
OwnedFont fitTabs(HWND pageControl, HFONT font, const form::Font& described, int dpi);

// The page control's display area, in its parent's coordinates.
RECT displayArea(HWND pageControl);

}  // namespace velunor::winapi
