#include "window/application.h"

#include <QAccessible>
#include <QApplication>
#include <QStringList>
#include <cstdio>
#include <string>

#include "behaviour/startup.h"
#include "core/floating_point_environment.h"
#include "form/main_form_description.h"
#include "form/publisher.h"
#include "window/about_form.h"
#include "window/display_check.h"
#include "window/error_report.h"
#include "window/fixed_size_windows.h"
#include "window/main_form.h"
#include "window/platform_start.h"
#include "window/program_icon.h"
#include "window/read_only_text_accessible.h"
#include "window/window_fonts.h"

namespace velunor {
StartupWindows programWindows() {
  return {[] { return std::make_unique<TmainForm>(); },
          [] { return std::make_unique<TaboutForm>(); }};
}

int runWindows(const StartupWindows& windows) {
  // Lets the desktop match the window with its menu entry and icon: on X11 by
  // the class of the window's WM_CLASS, which Qt takes from the application's
  // name and the entry names as StartupWMClass; on Wayland by the app id,
  // which Qt takes from the desktop file name (the entry's own name).
  QApplication::setApplicationName(QString::fromLatin1(form::kApplicationTitle));
  QGuiApplication::setDesktopFileName(QString::fromLatin1(kApplicationId));
  // Read-only boxes stay read-only for assistive technology too.
  QAccessible::installFactory(readOnlyTextAccessible);
  // On Wayland no maximised or full-screen state may end the program.
  keepFixedSizeWindowsOnWayland();
  std::unique_ptr<TmainForm> mainWindow;
  std::unique_ptr<TaboutForm> aboutDialog;
  const int status = runStartup({[&] {
                                   loadTahoma();
                                   mainWindow = windows.makeMainWindow();
                                   mainForm = mainWindow.get();
                                 },
                                 [&] {
                                   // The main window has its own; every
                                   // window made from here on takes it.
                                   QApplication::setWindowIcon(programIcon());
                                   aboutDialog = windows.makeAboutDialog();
                                   aboutForm = aboutDialog.get();
                                   mainWindow->setAboutDialog(aboutForm);
                                 },
                                 [] { QApplication::exec(); }},
                                qtErrorReport());
  aboutForm = nullptr;
  mainForm = nullptr;
  return status;
}

int runApplication(const char* programPath) {
  setFloatingPointEnvironment();
  // Qt aborts when no platform it tries has a display: say what is missing.
  DisplayCheck display = checkDisplay();
  if (!display.missing.empty()) {
    std::fprintf(stderr, "%s\n", display.missing.c_str());
    return 1;
  }
  // Qt starts the platform the check chose, and no other before it: one it
  // found unusable would end the program (a Wayland connection closed at
  // once) rather than let Qt go on to the next.
  if (!display.platform.empty())
    qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString(display.platform));
  // The program reads no command line: Qt sees only the program's own path.
  int argc = 1;
  char* argv[] = {const_cast<char*>(programPath), nullptr};
  // A platform that starts without a screen the window can use (linuxfb
  // without a framebuffer, eglfs without a graphics device, a scale factor
  // of 0) ends the program with one line, never a crash or Qt's abort.
  const QStringList platformParts =
      QString::fromStdString(display.platform).split(QLatin1Char(':'), Qt::SkipEmptyParts);
  holdPlatformMessages(platformParts.isEmpty() ? std::string("Qt chose")
                                               : platformParts.front().toLower().toStdString());
  QApplication application(argc, argv);
  display.xConnection.reset();  // Qt holds its own connection now
  const std::string screen = screenProblem(QGuiApplication::platformName().toStdString());
  if (!screen.empty()) {
    std::fprintf(stderr, "%s\n", screen.c_str());
    return 1;
  }
  releasePlatformMessages();
  return runWindows(programWindows());
}

}  // namespace velunor
