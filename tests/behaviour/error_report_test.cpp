// The error report's text, the guard and start-up, without a toolkit.
#include "behaviour/error_report.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "behaviour/startup.h"
#include "core/exceptions.h"

namespace velunor {
namespace {

class RecordingReport final : public ErrorReport {
 public:
  void show(const std::string& text) override { shown.push_back(text); }
  std::vector<std::string> shown;
};

TEST(ReportText, AFullStopFollowsALetterOrDigitOnly) {
  const std::pair<const char*, const char*> cases[] = {
      {"Floating point overflow", "Floating point overflow."},
      {"Ends in a digit 5", "Ends in a digit 5."},
      {"Already.", "Already."},
      {"Bang!", "Bang!"},
      {"Paren)", "Paren)"},
      {"Comma,", "Comma,"},
      {"Blank ", "Blank "},
      {"", ""},                       // an empty message stays empty
      {"Slash/", "Slash/."},          // "/" (2F) is above "."
      {"Accent\xE9", "Accent\xE9."},  // a high byte counts unsigned
  };
  for (const auto& [message, text] : cases) {
    SCOPED_TRACE(message);
    EXPECT_EQ(text, reportText(message));
  }
}

// What escapes a handler is reported in its report text, and no further.
TEST(RunGuarded, ReportsWhatEscapesAndGoesOn) {
  RecordingReport report;
  bool ran = false;
  runGuarded(report, [&] { ran = true; });
  EXPECT_TRUE(ran);
  EXPECT_TRUE(report.shown.empty());
  runGuarded(report, [] { throw EOverflow(); });
  runGuarded(report, [] { throw std::runtime_error("Out of range!"); });
  runGuarded(report, [] { throw 42; });  // no message to show
  EXPECT_EQ((std::vector<std::string>{"Floating point overflow.", "Out of range!", ""}),
            report.shown);
}

// A report that fails itself is dropped: nothing leaves the guard.
TEST(RunGuarded, AReportThatFailsIsDropped) {
  class FailingReport final : public ErrorReport {
   public:
    void show(const std::string&) override { throw std::bad_alloc(); }
  } report;
  EXPECT_NO_THROW(runGuarded(report, [] { throw EOverflow(); }));
}

// The main window, then the About dialog, then the loop; a failure on the way
// ends start-up in the error report: the program's own with its message,
// anything else without. The status is 0 either way.
TEST(RunStartup, RunsTheStepsInOrderAndReportsAFailure) {
  struct Row {
    int failingStep;  // 0 for none
    bool ownFamily;
    std::vector<std::string> ran;
    std::vector<std::string> shown;
  };
  // clang-format off
  const Row rows[] = {
    {0, true,  {"main", "about", "loop"}, {}},
    {1, true,  {"main"},                  {"Floating point overflow."}},
    {2, true,  {"main", "about"},         {"Floating point overflow."}},
    {3, false, {"main", "about", "loop"}, {""}},  // not the program's own: no text
  };
  // clang-format on
  for (const Row& row : rows) {
    RecordingReport report;
    std::vector<std::string> ran;
    const auto step = [&](int number, const char* name) {
      return [&ran, &row, number, name] {
        ran.emplace_back(name);
        if (row.failingStep != number) return;
        if (row.ownFamily) throw EOverflow();
        throw std::runtime_error("not shown");
      };
    };
    EXPECT_EQ(0, runStartup({step(1, "main"), step(2, "about"), step(3, "loop")}, report));
    EXPECT_EQ(row.ran, ran);
    EXPECT_EQ(row.shown, report.shown);
  }
}

}  // namespace
}  // namespace velunor
