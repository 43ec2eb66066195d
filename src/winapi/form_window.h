// What both Windows forms share: their window class, the controls made from
// the description at the screen's density and laid out again at a new one,
// the fonts and brushes they are drawn with (freed with the form), the table
// from a control's ID to what its notifications run, and the colours each
// control is drawn in. The main window and the About dialog derive from it.
#pragma once

#include <windows.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "behaviour/error_report.h"
#include "form/form_types.h"
#include "winapi/focus_ring.h"

namespace velunor::winapi {

// A font or a brush that frees itself.
struct GdiObjectDeleter {
  void operator()(void* object) const { DeleteObject(static_cast<HGDIOBJ>(object)); }
};
using OwnedFont = std::unique_ptr<std::remove_pointer_t<HFONT>, GdiObjectDeleter>;
using OwnedBrush = std::unique_ptr<std::remove_pointer_t<HBRUSH>, GdiObjectDeleter>;

// Registers a window class of ours once (a form's, the focus ring's), with
// its procedure and, for the main window, the program's icon; the arrow
// cursor and the face colour.
void registerFormClass(const wchar_t* name, WNDPROC procedure, bool withIcon);

class FormWindow {
 public:
  FormWindow(const FormWindow&) = delete;
  FormWindow& operator=(const FormWindow&) = delete;

  HWND handle() const { return window_; }

 protected:
  // What a control's notifications run: its click (a menu item's command, a
  // button's click, a list's selection) and the change of its text (an
  // input box's, each time the text is other than it was).
  struct Events {
    std::function<void()> onClick;
    std::function<void()> onChange;
  };

  // A form of these settings, at the screen's density.
  FormWindow(const form::FormSettings& settings, ErrorReport& errorReport);
  // The window destroyed first, then its fonts and brushes.
  virtual ~FormWindow();

  // A control of the description made on `parent` with the ID `id`, in the
  // form's font or its own, in its colours, kept to be laid out again at
  // another density; `events` run on its notifications.
  HWND addControl(const form::Control& control, HWND parent, int id, Events events = {});
  // What a menu item's command runs.
  void addCommand(int id, std::function<void()> command);
  // The messages both forms answer alike: the notifications of the table,
  // the colour messages, a new density. Nothing for any other.
  std::optional<LRESULT> commonMessage(UINT message, WPARAM w, LPARAM l);
  // The frame's outer size for the described client area, the menu bar's
  // lines included.
  void keepClientSize();

  // At a new density, after every control is laid out again: what the form
  // lays out of its own.
  virtual void laidOutAt(int /*dpi*/) {}

  HFONT formFont() const { return fonts_.front().get(); }
  // A font a control of the form is drawn in, kept until the form's fonts
  // are made again at another density; none where it is empty.
  void keepFont(OwnedFont font) {
    if (font) fonts_.push_back(std::move(font));
  }
  int dpi() const { return dpi_; }
  // The focus given back to the control of the form that had it last
  // (followed through the controls' focus notices), where there is one
  // that can take it.
  void giveFocusBack();
  void keepFocus(HWND control) { lastFocus_ = control; }
  ErrorReport& report() { return errorReport_; }

  HWND window_ = nullptr;  // set by the form as its window is made

 private:
  struct Look {
    HBRUSH background;
    COLORREF text;
    bool transparent;
  };
  struct Laid {
    HWND window;
    form::Control control;
  };
  HFONT fontFor(const form::Control& control);
  void lookAsDescribed(HWND window, const form::Control& control);
  void layOutAt(int dpi, const RECT& suggested);
  bool textChanged(HWND edit);
  void focusMoved();

  form::FormSettings settings_;
  ErrorReport& errorReport_;
  int dpi_;
  std::vector<OwnedFont> fonts_;  // the form's first
  std::vector<OwnedBrush> brushes_;
  std::vector<Laid> laidOut_;  // every control, as described
  std::map<HWND, Look> looks_;
  std::map<int, Events> events_;               // by ID; none for a control without events
  std::map<HWND, std::wstring> changedTexts_;  // each input box's text at its last change
  FocusRing ring_;                             // round the box, list or button with the focus
  HWND lastFocus_ = nullptr;                   // the form's control that had the focus last
};

}  // namespace velunor::winapi
