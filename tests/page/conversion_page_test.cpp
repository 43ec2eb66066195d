/*
 * Drives the page through its three event handlers with a string-backed view and checks the result
 * text, the unit labels and the exact order of writes. A test puts selections and input into the
 * view, then calls a handler, which is when the page reads them; changing the view alone triggers
 * nothing. List clicks answer an overflow with the invalid-input text, while an input change lets
 * EOverflow escape to the caller. The view lives for a whole test, so its write log is cleared
 * before a step whose writes are compared.
 */
#include "page/conversion_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/exceptions.h"
#include "support/string_page_view.h"

namespace velunor {
namespace {

using testing::StringPageView;
using Writes = std::vector<std::string>;

class PageTest : public ::testing::Test {
 protected:
  explicit PageTest(Category category = Category::Length)
      : view(category), page(category, view, settings) {}

  // Units selected and a first successful conversion, so the labels are set.
  void startFrom(int from, int to, const std::string& input) {
    view.from = from;
    view.to = to;
    view.input = input;
    page.fromEditChange();
    // Drops the setup's own writes, so a later comparison sees just the event under test; the
    // result and label texts stay.
    view.writes.clear();
  }

  // Declared before page because members are constructed in declaration order and page is handed
  // both settings and view.
  FormatSettings settings;
  StringPageView view;
  ConversionPage page;
};

enum class Event { FromList, ToList, InputChange };

void fire(ConversionPage& page, Event event) {
  switch (event) {
    case Event::FromList:
      page.fromListBoxClick();
      break;
    case Event::ToList:
      page.toListBoxClick();
      break;
    case Event::InputChange:
      page.fromEditChange();
      break;
  }
}

TEST_F(PageTest, ASuccessfulEventWritesResultThenFromLabelThenToLabel) {
  for (Event event : {Event::FromList, Event::ToList, Event::InputChange}) {
    SCOPED_TRACE(static_cast<int>(event));
    view.writes.clear();
    view.from = 1;  // Feet
    view.to = 3;    // Inches
    view.input = "1";
    fire(page, event);
    EXPECT_EQ((Writes{"result:12", "from:Feet", "to:Inches"}), view.writes);
  }
}

// Every row of the failure table, for each event. The labels keep naming
// the units of the last success (Feet, Inches) whatever fails afterwards.
TEST_F(PageTest, FailuresAreAnsweredInTheResultBoxOnlyAsEachEventCatchesThem) {
  struct Row {
    const char* input;
    int to;                  // To selection at the failing event
    const char* listAnswer;  // both list events
    const char* editAnswer;  // input change; nullptr: EOverflow escapes
  };
  const Row rows[] = {
      {"", 3, "Invalid Input/No Input", "No input"},                   // empty: differs by event
      {"   ", 3, "Invalid Input/No Input", "Invalid Input/No Input"},  // blanks only
      {"12abc", 3, "Invalid Input/No Input", "Invalid Input/No Input"},
      {"1e5000", 3, "Invalid Input/No Input", "Invalid Input/No Input"},  // beyond extended
      {"1e400", 3, "Invalid Input/No Input", nullptr},                    // beyond double only
      {"1e308", 0, "Invalid Input/No Input", nullptr},  // Miles(Nautical) -> Centimeters overflows
  };
  for (const Row& row : rows) {
    for (Event event : {Event::FromList, Event::ToList, Event::InputChange}) {
      SCOPED_TRACE(std::string("\"") + row.input + "\" event " +
                   std::to_string(static_cast<int>(event)));
      // Repeated for every row and event, so each failure starts from the labels Feet and Inches
      // and an empty write log.
      startFrom(1, 3, "2");
      view.result = "before";
      // To index 0 marks the overflow row, which needs From index 6: 1e308 nautical miles times
      // 185200 exceeds the largest double, about 1.8e308.
      view.from = row.to == 0 ? 6 : 1;
      view.to = row.to;
      view.input = row.input;
      if (event == Event::InputChange && row.editAnswer == nullptr) {
        EXPECT_THROW(fire(page, event), EOverflow);
        // The exception must leave before any write, so the planted "before" survives in the
        // result box.
        EXPECT_EQ(Writes{}, view.writes);
        EXPECT_EQ("before", view.result);
      } else {
        EXPECT_NO_THROW(fire(page, event));
        const char* answer = event == Event::InputChange ? row.editAnswer : row.listAnswer;
        EXPECT_EQ(Writes{std::string("result:") + answer}, view.writes);
      }
      EXPECT_EQ("Feet", view.fromLabel);
      EXPECT_EQ("Inches", view.toLabel);
    }
  }
}

// The text is judged even without a selection: bad input still gets its message, while a valid
// number gives no write at all, not even a label.
TEST_F(PageTest, NothingIsWrittenForANumberWhileAListHasNoSelection) {
  struct Row {
    int from, to;
    const char* input;
    Writes expected;
  };
  const Row rows[] = {
      {-1, -1, "1", {}},  // as while the window is being built
      {2, -1, "1", {}},
      {-1, 2, "1", {}},
      {-1, -1, "", {"result:No input"}},
      {-1, -1, "x", {"result:Invalid Input/No Input"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.input);
    view.writes.clear();
    view.from = row.from;
    view.to = row.to;
    view.input = row.input;
    page.fromEditChange();
    EXPECT_EQ(row.expected, view.writes);
  }
}

TEST_F(PageTest, TypingAMinusThenFive) {
  startFrom(1, 3, "1");
  view.input = "-";
  page.fromEditChange();
  EXPECT_EQ("Invalid Input/No Input", view.result);
  view.input = "-5";
  page.fromEditChange();
  EXPECT_EQ("-60", view.result);
  // Both events are in the log: the lone minus writes only a result, then -5 feet gives -60 inches
  // and sets the labels too.
  EXPECT_EQ((Writes{"result:Invalid Input/No Input", "result:-60", "from:Feet", "to:Inches"}),
            view.writes);
}

TEST_F(PageTest, AUnitToItselfWritesTheInputInTheGeneralFormat) {
  // Doubles near 1e-310 lie about 4.94e-324 apart, so the closest one already differs from 1E-310
  // within the fifteen digits shown.
  const std::pair<const char*, const char*> cases[] = {
      {"1000000000000000", "1E15"},
      {"0.00001", "1E-5"},
      {"123456789012345678", "1.23456789012346E17"},
      {"-0", "0"},
      {" 12 ", "12"},
      {".", "0"},
      {"5e+", "5"},
      {"1e-999", "0"},
      {"1e-310", "9.99999999999997E-311"},  // a subnormal's own digits
  };
  for (const auto& [input, text] : cases) {
    SCOPED_TRACE(input);
    startFrom(4, 4, input);
    EXPECT_EQ(text, view.result);
  }
}

TEST_F(PageTest, TheDecimalSeparatorInForceReadsAndWrites) {
  // Changed after the fixture has built the page, so this also checks that the page follows later
  // changes to settings.
  settings.decimalSeparator = ',';
  startFrom(1, 3, "1,5");
  EXPECT_EQ("18", view.result);
  view.input = "0,1";
  view.to = 4;
  page.fromEditChange();
  EXPECT_EQ("0,03048", view.result);
  view.input = "1.5";
  page.fromEditChange();
  EXPECT_EQ("Invalid Input/No Input", view.result);
}

class TemperaturePageTest : public PageTest {
 protected:
  TemperaturePageTest() : PageTest(Category::Temperature) {}
};

TEST_F(TemperaturePageTest, ConvertsWithTheTemperatureFormulas) {
  startFrom(0, 1, "1");
  EXPECT_EQ("33.8", view.result);
  EXPECT_EQ("Celsius", view.fromLabel);
  EXPECT_EQ("Fahrenheit", view.toLabel);
  view.input = "-23.28";
  page.fromEditChange();
  EXPECT_EQ("-9.90400000000001", view.result);  // double arithmetic would show -9.904
  // 1e308 times 1.8 is just past the largest double, so the same input throws on an input change
  // and is answered on a list click.
  view.input = "1e308";
  EXPECT_THROW(page.fromEditChange(), EOverflow);
  EXPECT_NO_THROW(page.toListBoxClick());
  EXPECT_EQ("Invalid Input/No Input", view.result);
}

}  // namespace
}  // namespace velunor
