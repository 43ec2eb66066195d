#include "behaviour/main_form_handlers.h"

#include <stdexcept>
#include <string>

#include "core/unit_catalogue.h"
#include "form/main_form_description.h"
#include "page/conversion_page.h"

namespace velunor {

struct MainFormHandlers::Page {
  Page(Category category, PageControlsView& controls, const FormatSettings& settings)
      : routine(category, controls, settings) {}
  ConversionPage routine;
};

namespace {

// The page showing first, then the others in the description's fill order.
constexpr std::array<Category, 5> makeBuildOrder() {
  std::array<Category, 5> order{form::kFirstPage};
  std::size_t k = 1;
  for (const Category category : form::kFillOrder) {
    if (category != form::kFirstPage) order[k++] = category;
  }
  return order;
}
constexpr std::array<Category, 5> kBuildOrder = makeBuildOrder();

}  // namespace

MainFormHandlers::MainFormHandlers(ErrorReport& errorReport) : errorReport_(errorReport) {}

// Defaulted here and not in the header, because destroying pages_ needs the complete Page.
MainFormHandlers::~MainFormHandlers() = default;

const std::array<Category, 5>& MainFormHandlers::buildOrder() {
  return kBuildOrder;
}

void MainFormHandlers::pageBuilt(Category category, PageControlsView& view,
                                 const FormatSettings& settings) {
  // 1. The page routine, before the first state: setting the input text
  //    announces its change, and the page's event runs.
  auto& page = pages_[static_cast<std::size_t>(category)];
  if (page != nullptr) throw std::logic_error("a page built twice");
  page = std::make_unique<Page>(category, view, settings);
  // 2. The first state.
  for (int i = 0; i < UnitCatalogue::unitCount(category); ++i)
    view.appendUnit(std::string(UnitCatalogue::unitName(category, i)));
  view.setInputText(form::kFirstInput);
  if (const auto result = form::firstResult(category)) view.setResultText(*result);
  view.selectInBothLists(form::kFirstSelection);
}

void MainFormHandlers::onPage(Category category, form::PageEvent event) noexcept {
  runGuarded(errorReport_, [this, category, event] {
    const std::unique_ptr<Page>& page = pages_[static_cast<std::size_t>(category)];
    if (page == nullptr) throw std::logic_error("a page event before its page is built");
    switch (event) {
      case form::PageEvent::FromListBoxClick:
        page->routine.fromListBoxClick();
        break;
      case form::PageEvent::ToListBoxClick:
        page->routine.toListBoxClick();
        break;
      case form::PageEvent::FromEditChange:
        page->routine.fromEditChange();
        break;
    }
  });
}

void MainFormHandlers::runCommand(const form::Handler& handler) noexcept {
  using Kind = form::Handler::Kind;
  runGuarded(errorReport_, [this, &handler] {
    switch (handler.kind) {
      case Kind::Exit:
        quit();
        break;
      case Kind::About:
        showAboutDialog();
        break;
      case Kind::Page:  // a page control's, connected to its page event
        throw std::logic_error("a page event run as a menu command");
      case Kind::None:
      case Kind::AboutClose:  // the About dialog's own
        break;
    }
  });
}

using form::Handler;
using form::PageEvent;

// clang-format off
void MainFormHandlers::TempFromListBoxClick()   { onPage(Category::Temperature, PageEvent::FromListBoxClick); }
void MainFormHandlers::TempToListBoxClick()     { onPage(Category::Temperature, PageEvent::ToListBoxClick); }
void MainFormHandlers::TempFromEditChange()     { onPage(Category::Temperature, PageEvent::FromEditChange); }
void MainFormHandlers::areaFromListBoxClick()   { onPage(Category::Area, PageEvent::FromListBoxClick); }
void MainFormHandlers::areaToListBoxClick()     { onPage(Category::Area, PageEvent::ToListBoxClick); }
void MainFormHandlers::areaFromEditChange()     { onPage(Category::Area, PageEvent::FromEditChange); }
void MainFormHandlers::lengthFromListBoxClick() { onPage(Category::Length, PageEvent::FromListBoxClick); }
void MainFormHandlers::lengthToListBoxClick()   { onPage(Category::Length, PageEvent::ToListBoxClick); }
void MainFormHandlers::lengthFromEditChange()   { onPage(Category::Length, PageEvent::FromEditChange); }
void MainFormHandlers::massFromListBoxClick()   { onPage(Category::Mass, PageEvent::FromListBoxClick); }
void MainFormHandlers::massToListBoxClick()     { onPage(Category::Mass, PageEvent::ToListBoxClick); }
void MainFormHandlers::massFromEditChange()     { onPage(Category::Mass, PageEvent::FromEditChange); }
void MainFormHandlers::volumeFromListBoxClick() { onPage(Category::Volume, PageEvent::FromListBoxClick); }
void MainFormHandlers::volumeToListBoxClick()   { onPage(Category::Volume, PageEvent::ToListBoxClick); }
void MainFormHandlers::volumeFromEditChange()   { onPage(Category::Volume, PageEvent::FromEditChange); }
void MainFormHandlers::exitClick()              { runCommand(Handler::command(Handler::Kind::Exit)); }
void MainFormHandlers::aboutMenuItemClick()     { runCommand(Handler::command(Handler::Kind::About)); }
// clang-format on

MainFormHandlers::PageEventHandler MainFormHandlers::pageEventHandler(
    const form::Handler& handler) {
  // Each page's three events in their declared order, the pages in category
  // order.
  static constexpr PageEventHandler kHandlers[5][3] = {
      {&MainFormHandlers::areaFromListBoxClick, &MainFormHandlers::areaToListBoxClick,
       &MainFormHandlers::areaFromEditChange},
      {&MainFormHandlers::lengthFromListBoxClick, &MainFormHandlers::lengthToListBoxClick,
       &MainFormHandlers::lengthFromEditChange},
      {&MainFormHandlers::massFromListBoxClick, &MainFormHandlers::massToListBoxClick,
       &MainFormHandlers::massFromEditChange},
      {&MainFormHandlers::TempFromListBoxClick, &MainFormHandlers::TempToListBoxClick,
       &MainFormHandlers::TempFromEditChange},
      {&MainFormHandlers::volumeFromListBoxClick, &MainFormHandlers::volumeToListBoxClick,
       &MainFormHandlers::volumeFromEditChange},
  };
  if (handler.kind != form::Handler::Kind::Page)
    throw std::logic_error("not a page event: " + form::handlerName(handler));
  return kHandlers[static_cast<std::size_t>(handler.category)]
                  [static_cast<std::size_t>(handler.event)];
}

}  // namespace velunor
