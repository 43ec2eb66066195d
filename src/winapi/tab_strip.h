// The main window's tab strip: a Windows tab control whose five tabs show
// whole in the width the description gives it.
#pragma once

#include <windows.h>

namespace velunor::winapi {

// The tabs of the description's pages, in tab order, on `pageControl`, with
// the padding that lets them fit.
void insertTabs(HWND pageControl, HFONT font, int dpi);

// All the tabs in view, whole, in `font` at `dpi`: the padding either side of
// a caption narrowed, from the description's, until the captions fit the
// strip's width.
void fitTabs(HWND pageControl, HFONT font, int dpi);

// The page control's display area, in its parent's coordinates.
RECT displayArea(HWND pageControl);

}  // namespace velunor::winapi
