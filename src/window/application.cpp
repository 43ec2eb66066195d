#include "window/application.h"

#include <QApplication>
#include <memory>

#include "core/exceptions.h"
#include "core/floating_point_environment.h"
#include "window/about_form.h"
#include "window/error_report.h"
#include "window/locale_format.h"
#include "window/main_form.h"
#include "window/program_icon.h"
#include "window/publisher.h"
#include "window/window_fonts.h"

namespace velunor {

int runApplication(const char* programPath) {
  setFloatingPointEnvironment();
  // The program reads no command line: Qt sees only the program's own path.
  int argc = 1;
  char* argv[] = {const_cast<char*>(programPath), nullptr};
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Velunor"));
  // Lets the desktop match the window with its menu entry and icon.
  QGuiApplication::setDesktopFileName(QString::fromLatin1(kApplicationId));
  QApplication::setWindowIcon(programIcon());

  // Outlives both windows, whose pages read the decimal separator from it.
  LocaleFormat localeFormat;
  std::unique_ptr<TmainForm> mainWindow;
  std::unique_ptr<TaboutForm> aboutDialog;
  try {
    loadTahoma();
    // The main window first: it shows itself; the About dialog stays hidden.
    mainWindow = std::make_unique<TmainForm>(localeFormat.settings(), aboutForm);
    mainForm = mainWindow.get();
    aboutDialog = std::make_unique<TaboutForm>();
    aboutForm = aboutDialog.get();
    QApplication::exec();
  } catch (const Exception& e) {
    showErrorReport(e.what());
  } catch (...) {
    // Anything not of the program's own family is shown without a text.
    showErrorReport("");
  }
  aboutForm = nullptr;
  mainForm = nullptr;
  return 0;
}

}  // namespace velunor
