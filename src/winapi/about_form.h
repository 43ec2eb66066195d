// The About dialog as a Windows dialog, built once from its description and
// kept hidden between openings: name, version, copyright and the publisher's
// addresses.
#pragma once

#include <windows.h>


#include "behaviour/about_form_handlers.h"
#include "winapi/form_window.h"

namespace velunor::winapi {

class TaboutForm : public FormWindow, public AboutFormHandlers {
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
  using FormWindow::handle;

 protected:
  void closeDialog() override;
  void laidOutAt(int dpi) override;

 private:
  static INT_PTR CALLBACK dialogProc(HWND window, UINT message, WPARAM w, LPARAM l);
  INT_PTR onMessage(UINT message, WPARAM w, LPARAM l);
  void build();
  void showIcon(int dpi);
  void placeOver(HWND owner);

  HWND firstStop_ = nullptr;
  HWND button_ = nullptr;
  HWND image_ = nullptr;
  HWND focus_ = nullptr;       // the focus to give back at the next opening
  bool open_ = false;          // the modal loop runs
  form::Handler closeButton_;  // what Ok's click runs
  HICON icon_ = nullptr;       // at the density the dialog is drawn at
};

}  // namespace velunor::winapi
