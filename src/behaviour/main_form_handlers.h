// What the main window does, whatever toolkit draws it: the five pages and
// their page routines, the handlers of their events and of the menu, the
// guard each handler runs in, the order the pages are built in and each
// page's first state. A toolkit's window derives from it, builds its
// controls from the description, calls pageBuilt() once a page's controls
// are made (it alone says when), connects each page control straight to its
// page event's handler and each menu item to runCommand(), and gives the two
// hooks below.
#pragma once

#include <array>
#include <memory>

#include "behaviour/error_report.h"
#include "behaviour/page_controls_view.h"
#include "core/category.h"
#include "form/form_types.h"
#include "page/format_settings.h"

namespace velunor {

class ConversionPage;

class MainFormHandlers {
 public:
  MainFormHandlers(const MainFormHandlers&) = delete;
  MainFormHandlers& operator=(const MainFormHandlers&) = delete;

  // The order the pages are built in when nothing asks for one sooner: the
  // page that shows first, then the others in the order the description
  // fills them.
  static const std::array<Category, 5>& buildOrder();

  // The page events, by the names of their handlers: each runs its page's
  // routine in the guard that hands a failure to the error report.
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
  // The one of them a page control's event runs, as its description names
  // it (a handler of the Page kind).
  using PageEventHandler = void (MainFormHandlers::*)();
  static PageEventHandler pageEventHandler(const form::Handler& handler);

  // The menu commands, by their handlers' names, and as the description's
  // handler values name them (runCommand: nothing for none).
  void exitClick();
  void aboutMenuItemClick();
  void runCommand(const form::Handler& handler) noexcept;

 protected:
  // The error report outlives the window.
  explicit MainFormHandlers(ErrorReport& errorReport);
  virtual ~MainFormHandlers();

  // A page's controls are made: from now on the page routine of `category`
  // runs over `view`, and the page's first state is written to it, each page
  // the same way: both lists get the category's units in catalogue order,
  // the input box its first text (its change event finds no selection yet),
  // the result box a first result where there is one, then both lists
  // select their first unit. The view lives as long as the window, and
  // `settings`, read at every page event, too.
  void pageBuilt(Category category, PageControlsView& view, const FormatSettings& settings);

  ErrorReport& errorReport() { return errorReport_; }

  // File > Exit: ends the message loop.
  virtual void quit() = 0;
  // Help > About: shows the About dialog modally, where there is one.
  virtual void showAboutDialog() = 0;

 private:
  struct Page;
  void onPage(Category category, form::PageEvent event) noexcept;

  ErrorReport& errorReport_;
  std::array<std::unique_ptr<Page>, 5> pages_;  // in category order
};

}  // namespace velunor
