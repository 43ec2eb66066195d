// The main window as the Windows controls give it: five conversion pages on a
// tab control and a menu bar, built from the window's description. Its
// handlers only forward to each page's ConversionPage; the controls hold all
// the state.
#pragma once

#include <windows.h>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/category.h"
#include "form/form_types.h"
#include "page/format_settings.h"

namespace velunor {
class ConversionPage;
}

namespace velunor::winapi {

class TaboutForm;
struct MainFormPages;

class TmainForm {
 public:
  TmainForm();
  ~TmainForm();
  TmainForm(const TmainForm&) = delete;
  TmainForm& operator=(const TmainForm&) = delete;

  HWND handle() const { return window_; }
  // The control of that name, or nullptr.
  HWND control(std::string_view name) const;
  // The dialog Help > About shows; until it is set, the command does nothing.
  void setAboutDialog(TaboutForm* about) { about_ = about; }
  // Uses `separator` from now on, whatever the regional settings say.
  void pinDecimalSeparator(char separator);
  // Lets the dialog manager handle the keys that move between controls.
  bool preTranslate(MSG& message) const;

  void TempFromListBoxClick();
  void TempToListBoxClick();
  void areaFromListBoxClick();
  void areaToListBoxClick();
  void massFromListBoxClick();
  void massToListBoxClick();
  void volumeFromListBoxClick();
  void volumeToListBoxClick();
  void lengthFromListBoxClick();
  void lengthToListBoxClick();
  void areaFromEditChange();
  void lengthFromEditChange();
  void massFromEditChange();
  void TempFromEditChange();
  void volumeFromEditChange();
  void exitClick();
  void aboutMenuItemClick();

 private:
  using Handler = void (TmainForm::*)();
  struct ControlLook {
    HBRUSH background;
    COLORREF text;
    bool transparent;
  };

  static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM w, LPARAM l);
  static LRESULT CALLBACK sheetProc(HWND window, UINT message, WPARAM w, LPARAM l);
  LRESULT onMessage(UINT message, WPARAM w, LPARAM l);
  void buildMenu();
  void buildPages();
  void fillPages();
  void nameControls();
  void showPage(int index);
  void placeOnScreen();
  void readDecimalSeparator();
  Handler handlerNamed(const std::string& name) const;
  int newControlId(Handler onClick, Handler onChange);
  LRESULT colourControl(HDC dc, HWND control);
  void onPage(Category category, void (ConversionPage::*pageEvent)());

  int dpi_;
  HWND window_ = nullptr;
  HWND pageControl_ = nullptr;
  std::vector<HWND> sheets_;  // in tab order
  HWND focus_ = nullptr;      // the focus to give back when the window is active again
  std::vector<HFONT> fonts_;
  std::vector<HBRUSH> brushes_;
  std::map<HWND, ControlLook> looks_;
  std::map<int, std::pair<Handler, Handler>> handlers_;  // by control ID: click, change
  FormatSettings settings_;                              // before the pages, which read it
  bool separatorPinned_ = false;
  std::unique_ptr<MainFormPages> pages_;
  TaboutForm* about_ = nullptr;
  std::vector<std::pair<HWND, form::Control>> unnamed_;  // until named for screen readers
  bool comInitialised_ = false;
};

}  // namespace velunor::winapi
