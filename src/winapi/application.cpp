/*
 * Sets up the main window, the About dialog and the message loop as steps handed to runStartup,
 * then tears the two forms down. The steps capture the owning pointers by reference, and the
 * dialog's maker runs later still, so both owners live in runApplication until the end. The
 * globals only mirror them.
 */
#include "winapi/application.h"

// The common controls' header needs the system's first.
// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on

#include <memory>

#include "behaviour/startup.h"
#include "core/floating_point_environment.h"
#include "winapi/about_form.h"
#include "winapi/error_report.h"
#include "winapi/main_form.h"

namespace velunor::winapi {

TmainForm* mainForm = nullptr;
TaboutForm* aboutForm = nullptr;

int runApplication() {
  setFloatingPointEnvironment();
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_TAB_CLASSES};
  InitCommonControlsEx(&controls);
  std::unique_ptr<TmainForm> mainWindow;
  std::unique_ptr<TaboutForm> aboutDialog;
  const int status = runStartup({[&] {
                                   mainWindow = std::make_unique<TmainForm>();
                                   mainForm = mainWindow.get();
                                 },
                                 [&] {
                                   // Made once the main window is drawn.
                                   mainWindow->makeAboutDialogLater([&] {
                                     aboutDialog = std::make_unique<TaboutForm>();
                                     aboutForm = aboutDialog.get();
                                     mainWindow->setAboutDialog(aboutForm);
                                   });
                                 },
                                 [&] {
                                   MSG message;
                                   // WM_QUIT gives 0 and a failed read -1; either ends the loop.
                                   while (GetMessageW(&message, nullptr, 0, 0) > 0) {
                                     if (mainWindow->preTranslate(message)) continue;
                                     TranslateMessage(&message);
                                     DispatchMessageW(&message);
                                   }
                                 }},
                                messageBoxReport());
  // The globals are cleared before any form goes. The main form goes before the dialog: if the
  // dialog's window is destroyed with its owner, its WM_NCDESTROY still finds a live TaboutForm,
  // which forgets the handle instead of destroying it twice.
  aboutForm = nullptr;
  mainForm = nullptr;
  mainWindow.reset();
  aboutDialog.reset();
  return status;
}

}  // namespace velunor::winapi
