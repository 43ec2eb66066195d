// The windows' behaviour without a toolkit: each handler reaches its own page
// and event, the guard hands what escapes to the error report, each page gets
// its first state when its controls are made, in the described build order,
// the commands reach their hooks.
#include "behaviour/main_form_handlers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/unit_catalogue.h"
#include "form/main_form_description.h"

namespace velunor {
namespace {

// A page's controls as strings: both lists hold the same items; every write
// is logged with its page, in order, in one log the whole window shares.
class LoggingPageView final : public PageControlsView {
 public:
  LoggingPageView(Category category, std::vector<std::string>& log)
      : page_(std::string(UnitCatalogue::caption(category)) + " "), log_(log) {}

  std::string inputText() const override { return input; }
  int fromIndex() const override { return from; }
  int toIndex() const override { return to; }
  std::string fromItemText(int index) const override { return items.at(std::size_t(index)); }
  std::string toItemText(int index) const override { return items.at(std::size_t(index)); }
  void setResultText(const std::string& text) override { log("result " + text); }
  void setFromUnitLabel(const std::string& text) override { log("from label " + text); }
  void setToUnitLabel(const std::string& text) override { log("to label " + text); }

  void appendUnit(const std::string& name) override {
    items.push_back(name);
    log("unit " + name);
  }
  void setInputText(const std::string& text) override {
    input = text;
    log("input " + text);
    if (onInputChange) onInputChange();  // as a box announces the change
  }
  void selectInBothLists(int index) override {
    from = to = index;
    log("select " + std::to_string(index));
  }

  std::vector<std::string> items;
  std::string input;
  int from = -1, to = -1;
  std::function<void()> onInputChange;

 private:
  void log(const std::string& entry) { log_.push_back(page_ + entry); }
  std::string page_;
  std::vector<std::string>& log_;
};

class RecordingReport final : public ErrorReport {
 public:
  void show(const std::string& text) override { shown.push_back(text); }
  std::vector<std::string> shown;
};

// A window without a toolkit: its views, each input box connected to its
// page's input-change event as a toolkit connects it, its hooks counted.
class TestWindow final : public MainFormHandlers {
 public:
  explicit TestWindow(RecordingReport& report) : MainFormHandlers(report) {
    for (const Category category : form::kPageOrder) {
      auto& view = views[std::size_t(category)];
      view = std::make_unique<LoggingPageView>(category, log);
      view->onInputChange =
          [this,
           h = pageEventHandler(form::pageControl(category, form::PageRole::FromEdit).onChange)] {
            (this->*h)();
          };
    }
  }
  // The page's controls made, as a toolkit says.
  void build(Category category) { pageBuilt(category, view(category), settings); }
  // Every page built, then its controls emptied: no units, no input, nothing
  // selected, nothing logged.
  void buildEmpty() {
    for (const Category category : buildOrder()) build(category);
    for (auto& v : views) {
      v->items.clear();
      v->input.clear();
      v->from = v->to = -1;
    }
    log.clear();
  }
  LoggingPageView& view(Category category) { return *views[std::size_t(category)]; }

  void quit() override { ++quits; }
  void showAboutDialog() override {
    ++abouts;
    if (aboutFails) throw std::bad_alloc();
  }

  FormatSettings settings;
  std::vector<std::string> log;
  std::array<std::unique_ptr<LoggingPageView>, 5> views;
  int quits = 0, abouts = 0;
  bool aboutFails = false;
};

class MainFormHandlersTest : public ::testing::Test {
 protected:
  void SetUp() override { window.buildEmpty(); }
  RecordingReport report;
  TestWindow window{report};
};

// Filled in the described order (Temperature first), each page the same way:
// units, the first input (its change event writes nothing while nothing is
// selected), Temperature's first result, then the first unit selected.
std::vector<std::string> firstStateOf(Category category) {
  std::vector<std::string> steps;
  const std::string page = std::string(UnitCatalogue::caption(category)) + " ";
  for (int i = 0; i < UnitCatalogue::unitCount(category); ++i)
    steps.push_back(page + "unit " + std::string(UnitCatalogue::unitName(category, i)));
  steps.push_back(page + "input 1");
  if (category == Category::Temperature) steps.push_back(page + "result 1");
  steps.push_back(page + "select 0");
  return steps;
}

// Each page gets its first state when its controls are made, the same way
// whichever comes first; built in the described order, the page that shows
// first (Volume) leads, then the others in the description's fill order.
TEST(MainFormHandlers, EachPageGetsItsFirstStateWhenBuilt) {
  EXPECT_EQ((std::array<Category, 5>{Category::Volume, Category::Temperature, Category::Area,
                                     Category::Length, Category::Mass}),
            MainFormHandlers::buildOrder());
  RecordingReport report;
  TestWindow window(report);
  std::vector<std::string> expected;
  for (const Category category : MainFormHandlers::buildOrder()) {
    window.build(category);
    const std::vector<std::string> steps = firstStateOf(category);
    expected.insert(expected.end(), steps.begin(), steps.end());
  }
  EXPECT_EQ(expected, window.log);
  EXPECT_TRUE(report.shown.empty());
  // Out of order, when a toolkit makes a page sooner: the same state.
  TestWindow other(report);
  other.build(Category::Mass);
  EXPECT_EQ(firstStateOf(Category::Mass), other.log);
  EXPECT_THROW(other.build(Category::Mass), std::logic_error);  // once only
}

// An event of a page not built yet, or a page event given as a menu
// command, is the program's fault: reported, and nothing written.
TEST(MainFormHandlers, AnEventOfAPageNotBuiltIsReported) {
  RecordingReport report;
  TestWindow window(report);
  window.areaFromListBoxClick();
  EXPECT_EQ(std::vector<std::string>{"a page event before its page is built."}, report.shown);
  window.build(Category::Area);
  window.log.clear();
  window.runCommand(form::Handler::page(Category::Area, form::PageEvent::FromListBoxClick));
  EXPECT_EQ(2u, report.shown.size());
  EXPECT_TRUE(window.log.empty());
}

// Each of the fifteen handlers runs its own page's event: a list click shows
// an empty input as no number, the input's change as no input.
TEST_F(MainFormHandlersTest, EachPageHandlerReachesItsOwnPageAndEvent) {
  struct Row {
    void (MainFormHandlers::*handler)();
    Category category;
    const char* result;
  };
  // clang-format off
  const Row rows[] = {
    {&MainFormHandlers::areaFromListBoxClick,   Category::Area,        "Invalid Input/No Input"},
    {&MainFormHandlers::areaToListBoxClick,     Category::Area,        "Invalid Input/No Input"},
    {&MainFormHandlers::areaFromEditChange,     Category::Area,        "No input"},
    {&MainFormHandlers::lengthFromListBoxClick, Category::Length,      "Invalid Input/No Input"},
    {&MainFormHandlers::lengthToListBoxClick,   Category::Length,      "Invalid Input/No Input"},
    {&MainFormHandlers::lengthFromEditChange,   Category::Length,      "No input"},
    {&MainFormHandlers::massFromListBoxClick,   Category::Mass,        "Invalid Input/No Input"},
    {&MainFormHandlers::massToListBoxClick,     Category::Mass,        "Invalid Input/No Input"},
    {&MainFormHandlers::massFromEditChange,     Category::Mass,        "No input"},
    {&MainFormHandlers::TempFromListBoxClick,   Category::Temperature, "Invalid Input/No Input"},
    {&MainFormHandlers::TempToListBoxClick,     Category::Temperature, "Invalid Input/No Input"},
    {&MainFormHandlers::TempFromEditChange,     Category::Temperature, "No input"},
    {&MainFormHandlers::volumeFromListBoxClick, Category::Volume,      "Invalid Input/No Input"},
    {&MainFormHandlers::volumeToListBoxClick,   Category::Volume,      "Invalid Input/No Input"},
    {&MainFormHandlers::volumeFromEditChange,   Category::Volume,      "No input"},
  };
  // clang-format on
  for (const Row& row : rows) {
    window.log.clear();
    (window.*row.handler)();
    EXPECT_EQ(std::vector<std::string>{std::string(UnitCatalogue::caption(row.category)) +
                                       " result " + row.result},
              window.log);
  }
  EXPECT_TRUE(report.shown.empty());
}

// A list click with a number and two units selected converts and names them.
TEST_F(MainFormHandlersTest, AListClickConvertsBetweenTheSelectedUnits) {
  LoggingPageView& length = window.view(Category::Length);
  for (const Category c : form::kPageOrder)
    for (int i = 0; i < UnitCatalogue::unitCount(c); ++i)
      window.view(c).items.emplace_back(UnitCatalogue::unitName(c, i));
  length.input = "1";
  length.from = 1;  // Feet
  length.to = 3;    // Inches
  window.lengthToListBoxClick();
  EXPECT_EQ((std::vector<std::string>{"Length result 12", "Length from label Feet",
                                      "Length to label Inches"}),
            window.log);
}

// An overflow escapes the input's change event: the guard hands it to the
// error report in its report text, and the result box keeps its text.
TEST_F(MainFormHandlersTest, AnOverflowOfTheInputReachesTheErrorReport) {
  LoggingPageView& area = window.view(Category::Area);
  area.input = "1e400";
  area.from = area.to = 0;
  window.areaFromEditChange();
  EXPECT_EQ(std::vector<std::string>{"Floating point overflow."}, report.shown);
  EXPECT_TRUE(window.log.empty());
  // The same input in a list's event is answered on the page.
  window.areaFromListBoxClick();
  EXPECT_EQ(std::vector<std::string>{"Area result Invalid Input/No Input"}, window.log);
  EXPECT_EQ(1u, report.shown.size());
}

// File > Exit and Help > About reach their hooks; a failure of a hook is
// reported without a text (not of the program's own family) and goes no
// further.
TEST_F(MainFormHandlersTest, TheCommandsReachTheirHooksInTheGuard) {
  window.exitClick();
  EXPECT_EQ(1, window.quits);
  window.aboutMenuItemClick();
  EXPECT_EQ(1, window.abouts);
  EXPECT_TRUE(report.shown.empty());
  window.aboutFails = true;
  window.aboutMenuItemClick();
  EXPECT_EQ(std::vector<std::string>{std::string(std::bad_alloc().what()) + "."}, report.shown);
  // What the description names runs the same way.
  window.runCommand(form::Handler::command(form::Handler::Kind::Exit));
  EXPECT_EQ(2, window.quits);
  window.runCommand({});  // no handler: nothing
  EXPECT_EQ(2, window.quits);
}

// Every handler the description names for a page control is the window's
// method of that name, and every menu item's runs what its name says.
TEST_F(MainFormHandlersTest, TheDescriptionsHandlersAreTheWindows) {
  using H = MainFormHandlers;
  // clang-format off
  const std::pair<const char*, H::PageEventHandler> methods[] = {
    {"areaFromListBoxClick",   &H::areaFromListBoxClick},   {"areaToListBoxClick",     &H::areaToListBoxClick},
    {"areaFromEditChange",     &H::areaFromEditChange},     {"lengthFromListBoxClick", &H::lengthFromListBoxClick},
    {"lengthToListBoxClick",   &H::lengthToListBoxClick},   {"lengthFromEditChange",   &H::lengthFromEditChange},
    {"massFromListBoxClick",   &H::massFromListBoxClick},   {"massToListBoxClick",     &H::massToListBoxClick},
    {"massFromEditChange",     &H::massFromEditChange},     {"TempFromListBoxClick",   &H::TempFromListBoxClick},
    {"TempToListBoxClick",     &H::TempToListBoxClick},     {"TempFromEditChange",     &H::TempFromEditChange},
    {"volumeFromListBoxClick", &H::volumeFromListBoxClick}, {"volumeToListBoxClick",   &H::volumeToListBoxClick},
    {"volumeFromEditChange",   &H::volumeFromEditChange},
  };
  // clang-format on
  int connected = 0;
  for (const Category category : form::kPageOrder) {
    for (const form::PageRole role : form::kPageRoles) {
      const form::Control c = form::pageControl(category, role);
      for (const form::Handler& h : {c.onClick, c.onChange}) {
        if (h.empty()) continue;
        SCOPED_TRACE(c.name);
        ASSERT_EQ(form::Handler::Kind::Page, h.kind);
        EXPECT_EQ(category, h.category);
        const auto named = std::find_if(std::begin(methods), std::end(methods), [&](const auto& m) {
          return form::handlerName(h) == m.first;
        });
        ASSERT_NE(std::end(methods), named) << form::handlerName(h);
        EXPECT_TRUE(H::pageEventHandler(h) == named->second) << form::handlerName(h);
        ++connected;
      }
    }
  }
  EXPECT_EQ(15, connected);  // every page event has its control
  for (const form::MenuItem& item : form::mainMenu()) {
    if (item.onClick.empty()) continue;
    const int quitsBefore = window.quits, aboutsBefore = window.abouts;
    window.runCommand(item.onClick);
    EXPECT_EQ(item.name == "exit", window.quits > quitsBefore) << item.name;
    EXPECT_EQ(item.name == "aboutMenuItem", window.abouts > aboutsBefore) << item.name;
  }
}

}  // namespace
}  // namespace velunor
