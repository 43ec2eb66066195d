// The About dialog as a Windows dialog, built once from its description and
// kept hidden between openings: name, version, copyright and the publisher's
// addresses.
#pragma once

#include <windows.h>

#include <vector>

#include "behaviour/about_form_handlers.h"

namespace velunor::winapi {

class TaboutForm : public AboutFormHandlers {
 public:
  TaboutForm();
  ~TaboutForm() override;
  TaboutForm(const TaboutForm&) = delete;
  TaboutForm& operator=(const TaboutForm&) = delete;

  // Shows the dialog modally, centred over `owner` wherever either was moved;
  // the owner takes no input until the dialog closes, and the dialog is
  // hidden again, not destroyed, when it does.
  void ShowModal(HWND owner);
  // The dialog, shown or hidden.
  HWND handle() const { return window_; }

 protected:
  void closeDialog() override;

 private:
  static INT_PTR CALLBACK dialogProc(HWND window, UINT message, WPARAM w, LPARAM l);
  INT_PTR onMessage(UINT message, WPARAM w, LPARAM l);
  void build();
  void placeOver(HWND owner);
  void rebuildAt(int dpi, const RECT& suggested);

  int dpi_;
  HWND window_ = nullptr;
  HWND firstStop_ = nullptr;
  HWND button_ = nullptr;
  HWND focus_ = nullptr;       // the focus to give back at the next opening
  bool open_ = false;          // the modal loop runs
  form::Handler closeButton_;  // what Ok's click runs
  std::vector<HFONT> fonts_;
  HICON icon_ = nullptr;
  HBRUSH addressBackground_ = nullptr;
  std::vector<HWND> addresses_;
};

}  // namespace velunor::winapi
