// Windows controls made from the forms' description, at the screen's density.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "form/form_types.h"

namespace velunor::winapi {

std::wstring widen(std::string_view utf8);
std::string narrow(std::wstring_view text);  // UTF-8

// Pixels at 96 dpi to pixels at `dpi`.
int scaled(int pixels, int dpi);
// The density the program's windows are drawn at.
int screenDpi();

COLORREF colourRef(const form::Colour& colour);
HFONT createFont(const form::Font& font, int dpi);

// The window of one control, a child of `parent` with the control ID `id`,
// known by its name (controlName) and drawn in `font`.
HWND createControl(const form::Control& control, HWND parent, int id, int dpi, HFONT font);

// The name and description a screen reader gives the control, from the
// description (needs COM initialised on the thread).
void nameForScreenReaders(HWND window, const form::Control& control);

// A control's name, as the description gives it; empty for none.
void setControlName(HWND control, const std::string& name);
std::string controlName(HWND control);
// The descendant of `root` of that name, or nullptr.
HWND findControl(HWND root, std::string_view name);

// A label sized to its text in its font, growing to the right; an empty one
// keeps the description's size.
void fitLabelToText(HWND label, const form::Bounds& bounds, int dpi);

// The text of a window, whole.
std::wstring windowText(HWND window);

}  // namespace velunor::winapi
