// The main window as the Windows controls give it: five conversion pages on a
// tab control and a menu bar, built from the window's description. What the
// window does lives in MainFormHandlers; this class makes the controls, says
// when each page is made (the first at once, the others once the window is
// drawn or when turned to), hands each notification to its page event or
// menu command and gives the two hooks. The controls hold all the state and
// are known by their description names.
#pragma once

#include <windows.h>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "behaviour/main_form_handlers.h"
#include "form/form_types.h"
#include "page/decimal_separator_in_force.h"
#include "winapi/form_window.h"

namespace velunor::winapi {

class TaboutForm;
struct MainFormViews;

class TmainForm : public FormWindow, public MainFormHandlers {
 public:
  TmainForm();
  ~TmainForm() override;
  TmainForm(const TmainForm&) = delete;
  TmainForm& operator=(const TmainForm&) = delete;

  using FormWindow::handle;
  // The control of that name, or nullptr; the pages not made yet are made
  // first.
  HWND control(std::string_view name);
  // The dialog Help > About shows; until it is set, the command does nothing.
  void setAboutDialog(TaboutForm* about) { about_ = about; }
  // Makes the dialog Help > About shows once the window is drawn, or at
  // once if the command comes before then; `make` sets it.
  void makeAboutDialogLater(std::function<void()> make);
  // Uses `separator` from now on, whatever the regional settings say.
  void pinDecimalSeparator(char separator);
  // Turns the pages on Ctrl+Tab and its kin from any control, and lets the
  // dialog manager handle the keys that move between controls.
  bool preTranslate(MSG& message);

 protected:
  void quit() override;
  void showAboutDialog() override;
  void laidOutAt(int dpi) override;

 private:
  static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM w, LPARAM l);
  static LRESULT CALLBACK sheetProc(HWND window, UINT message, WPARAM w, LPARAM l);
  LRESULT onMessage(UINT message, WPARAM w, LPARAM l);
  void buildMenu();
  void buildPageControl();
  void buildPage(std::size_t index);
  void buildRemainingPages();
  void makeAboutDialog();
  void placeSheets();
  void placeSheet(std::size_t index);
  void nameControls();
  void showPage(int index);
  bool turnPage(const MSG& message);
  void placeOnScreen();
  int reserveControlIds(int count);

  HWND pageControl_ = nullptr;
  std::vector<HWND> sheets_;       // in tab order; nullptr for a page not made yet
  std::vector<int> firstPageIds_;  // each page's controls' first ID, in tab order
  int nextControlId_;
  DecimalSeparatorInForce separator_;  // before the pages, which read it
  std::unique_ptr<MainFormViews> views_;
  TaboutForm* about_ = nullptr;
  std::function<void()> makeAbout_;                      // until the About dialog is made
  bool drawnPending_ = false;                            // what waits for the window to be drawn
  std::vector<std::pair<HWND, form::Control>> unnamed_;  // until named for screen readers
  bool comInitialised_ = false;
};

}  // namespace velunor::winapi
