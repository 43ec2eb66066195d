// Windows controls made from the forms' description, at the screen's density.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "behaviour/placement.h"
#include "form/form_types.h"

struct IAccPropServices;

namespace velunor::winapi {

std::wstring widen(std::string_view utf8);
std::string narrow(std::wstring_view text);  // UTF-8

// Pixels at 96 dpi to pixels at `dpi` (form/form_types.h).
using form::scaled;
// The density the program's windows are drawn at.
int screenDpi();

COLORREF colourRef(const form::Colour& colour);
HFONT createFont(const form::Font& font, int dpi);

// The window of one control, a child of `parent` with the control ID `id`,
// known by its name (controlName) and drawn in `font`.
HWND createControl(const form::Control& control, HWND parent, int id, int dpi, HFONT font);

// The names and descriptions screen readers give the controls, from the
// description, set as accessibility annotations (COM initialised on the
// thread). Where the system has no accessibility runtime it names nothing.
// COM on this thread, loaded when first needed; each successful
// initialiseCom() is matched by one uninitialiseCom().
bool initialiseCom();
void uninitialiseCom();

class ScreenReaderNames {
 public:
  ScreenReaderNames();
  ~ScreenReaderNames();
  ScreenReaderNames(const ScreenReaderNames&) = delete;
  ScreenReaderNames& operator=(const ScreenReaderNames&) = delete;
  void name(HWND window, const form::Control& control);

 private:
  IAccPropServices* services_ = nullptr;
};

// A control's name, as the description gives it; empty for none.
void setControlName(HWND control, const std::string& name);
std::string controlName(HWND control);
// The descendant of `root` of that name, or nullptr.
HWND findControl(HWND root, std::string_view name);

// The room a text takes in `font`: its advance, or its ink where that
// reaches further.
SIZE textSize(HFONT font, const std::wstring& text);
// A label sized to its text in its font, growing to the right; an empty one
// keeps the description's size.
void fitLabelToText(HWND label, const form::Bounds& bounds, int dpi);
// The same for a text it is about to show.
void sizeLabelFor(HWND label, const std::wstring& text, const form::Bounds& bounds, int dpi);
// A label's new text, the label sized to it before it shows it.
void setLabelText(HWND label, const std::wstring& text, const form::Bounds& bounds, int dpi);

// A list made no higher than the whole rows it shows, at its item height.
void showWholeRows(HWND list);

// The desktop's work area: the screen without the task bar.
ScreenRect workArea();

// The text of a window, whole.
std::wstring windowText(HWND window);

}  // namespace velunor::winapi
