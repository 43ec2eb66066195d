// velunor-convert end to end: the built program, its output and exit status.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

#include "core/convert.h"
#include "page/number_text.h"
#include "support/bits.h"

namespace {

// What one run left behind: `out` holds standard output and standard error together, and `status`
// is the exit status, or -1 when there is none to report. A real exit status lies in 0 to 255, so
// -1 matches no expectation.
struct ProgramRun {
  std::string out;
  int status;
};

// Runs the program through the shell with stdin fed by `printf '%s'`.
ProgramRun run(const std::string& arguments, const std::string& input = "",
               const std::string& env = "") {
  // `input` stands between single quotes, so it must hold none itself; `%s` passes backslashes and
  // percent signs through unchanged. `env` comes after the pipe sign, so its assignment reaches
  // the converter and not printf. `arguments` is left for the shell to split, so a name with a
  // blank needs its own quotes.
  std::string command =
      "printf '%s' '" + input + "' | " + env + " " VELUNOR_CONVERT_PATH " " + arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  // EXPECT, since gtest's ASSERT macros return without a value and cannot stand in a function that
  // returns one; the null check below does the leaving.
  EXPECT_NE(nullptr, pipe);
  ProgramRun result{"", -1};
  if (pipe == nullptr) return result;
  std::array<char, 4096> buffer{};
  std::size_t n;
  // Read to the end before pclose, which waits for the shell: closing early could cut off a
  // program that is still writing.
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
    result.out.append(buffer.data(), n);
  // A pipeline's status is that of its last command, so this is the converter's and not printf's.
  const int status = pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

TEST(ConvertProgram, WritesOneLinePerValueAsTheWindowShowsIt) {
  struct Case {
    const char* arguments;
    const char* input;  // standard input
    const char* out;
    int status;
  };
  // One bad value does not stop the run: 1, an empty line, 1e400 and abc give four lines, the
  // first 1 * 1.8 + 32 = 33.8, and the status is 1. A value too small for a double, 1e-999, counts
  // as 0 and not as a failure.
  const Case cases[] = {
      {"'Square Feet' 'Square Centimeters' 3", "", "2787.0912\n", 0},
      {"3 'Square Feet' 'Square Centimeters'", "", "2787.0912\n", 0},  // VALUE FROM TO
      {"feet INCHES 1", "", "12\n", 0},                                // any case
      {"'Miles(UK,US)' meters 1", "", "1609.344\n", 0},
      {"Celsius Fahrenheit", "1\n\n1e400\nabc\n",
       "33.8\nNo input\nFloating point overflow.\nInvalid Input/No Input\n", 1},
      {"Celsius Fahrenheit", "37\r\n-40\r\n", "98.6\n-40\n", 0},        // CRs dropped
      {"Celsius Fahrenheit", "5", "41\n", 0},                           // no final newline
      {"Celsius Fahrenheit", "", "", 0},                                // no input, no lines
      {"Meters Centimeters -5 ' 2 ' 1e-999", "", "-500\n200\n0\n", 0},  // "-5" is a value
      {"-- Meters Centimeters -5", "", "-500\n", 0},
      {"'Square Miles' 'Square Centimeters' 1e300", "", "Floating point overflow.\n", 1},
      {"--decimal-separator , Meters Centimeters 1,5 1.5", "", "150\nInvalid Input/No Input\n", 1},
      {"--round-trip feet inches 1 0.1", "", "12.000000000000002\n1.2000000000000002\n", 0},
      {"--round-trip Celsius Fahrenheit x ''", "", "Invalid Input/No Input\nNo input\n", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const ProgramRun result = run(c.arguments, c.input);
    // The whole text is compared, so a stray message on standard error fails the row too.
    EXPECT_EQ(c.out, result.out);
    EXPECT_EQ(c.status, result.status);
  }
}

TEST(ConvertProgram, UsageErrorsExitWithTwoAndExplain) {
  struct Case {
    const char* arguments;
    const char* mentions;
  };
  // In the last row the option takes the next word, "meters", as its separator, and that is longer
  // than one character.
  const Case cases[] = {
      {"Celsius Meters 1", "\"Celsius\" (Temperature) to \"Meters\" (Length)"},
      {"feat meters 1", "unknown unit \"feat\"; closest known names: \"Feet\""},
      {"meters", "FROM and TO"},
      {"--bogus meters feet", "unknown option --bogus"},
      {"--decimal-separator meters feet 1", "single character"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const ProgramRun result = run(c.arguments);
    EXPECT_EQ(2, result.status);
    EXPECT_NE(std::string::npos, result.out.find(c.mentions)) << result.out;
  }
}

TEST(ConvertProgram, ListsHelpsAndNamesItsVersion) {
  const ProgramRun list = run("--list");
  EXPECT_EQ(0, list.status);
  EXPECT_EQ(0u, list.out.find("Area\n  Hectares\n  Square Centimeters\n"));
  EXPECT_NE(std::string::npos, list.out.find("Volume Or Capacity\n  Cubic Centimeters\n"));
  EXPECT_NE(std::string::npos, list.out.find("  Miles(UK,US)\n  Miles(Nautical)\n"));
  EXPECT_EQ(0, run("--help").status);
  EXPECT_NE(std::string::npos, run("--help").out.find("Usage: velunor-convert"));
  EXPECT_EQ("velunor-convert 1.0\n", run("--version").out);
}

TEST(ConvertProgram, RoundTripOutputReadsBackAsTheSameDouble) {
  const ProgramRun result = run("--round-trip Fahrenheit Celsius", "98.6\n-23.28\n1e-310\n0.1\n");
  std::size_t start = 0;
  // The same values in the same order as the input text above, since lines are matched to them by
  // position. In the call below, 1 is Fahrenheit and 0 is Celsius.
  for (double input : {98.6, -23.28, 1e-310, 0.1}) {
    const double value = velunor::convertValue(velunor::Category::Temperature, input, 1, 0);
    const std::size_t end = result.out.find('\n', start);
    // ASSERT, because with no line end found, `end + 1` would wrap to 0 and the next value would
    // be checked against the first line again.
    ASSERT_NE(std::string::npos, end);
    const std::string line = result.out.substr(start, end - start);
    SCOPED_TRACE(line);
    EXPECT_SAME_DOUBLE(value, velunor::readNumber(line, '.'));
    start = end + 1;
  }
}

// The value tells the separators apart: with a point 1.5 gives 150, while with a comma it is
// invalid input, as in the table above.
TEST(ConvertProgram, TheLocaleGivesTheDefaultSeparator) {
  // The C locale's separator is "."; an unknown locale falls back to it.
  EXPECT_EQ("150\n", run("Meters Centimeters 1.5", "", "LC_ALL=C").out);
  EXPECT_EQ("150\n", run("Meters Centimeters 1.5", "", "LC_ALL=xx_XX.UTF-8").out);
}

}  // namespace
