// The command in-process, through string streams: parsing, answers, messages
// and exit statuses.
#include "cli/convert_command.h"

#include <gtest/gtest.h>

#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "cli/standard_streams.h"
#include "core/convert.h"
#include "number/number_text.h"
#include "support/bits.h"

namespace velunor {
namespace {

struct CommandRun {
  std::string out, err;
  int status;
};

CommandRun run(const std::vector<std::string>& args, const std::string& input = "",
               char locale = '.') {
  std::istringstream in(input);
  std::ostringstream out, err;
  const int status = runConvertCommand(args, locale, in, out, err);
  return {out.str(), err.str(), status};
}

std::string joined(const std::vector<std::string>& args) {
  std::string text;
  for (const std::string& arg : args) text += "[" + arg + "]";
  return text;
}

TEST(ConvertCommand, AnswersEachValueAsTheResultBoxWould) {
  struct Case {
    std::vector<std::string> args;
    const char* input;  // standard input
    const char* out;
    int status;
    char localeSeparator = '.';
  };
  const Case cases[] = {
      {{"Square Feet", "Square Centimeters", "3"}, "", "2787.0912\n", 0},
      {{"3", "Square Feet", "Square Centimeters"}, "", "2787.0912\n", 0},  // VALUE FROM TO
      {{"feet", "INCHES", "1"}, "", "12\n", 0},                            // any case
      {{"Miles(UK,US)", "meters", "1"}, "", "1609.344\n", 0},
      {{"Celsius", "Fahrenheit"},
       "1\n\n1e400\nabc\n",
       "33.8\nNo input\nFloating point overflow.\nInvalid Input/No Input\n",
       1},
      {{"Celsius", "Fahrenheit"}, "37\r\n-40\r\n", "98.6\n-40\n", 0},  // CRs dropped
      {{"Celsius", "Fahrenheit"}, "5", "41\n", 0},                     // no final newline
      {{"Celsius", "Fahrenheit"}, "", "", 0},                          // no input, no lines
      {{"Meters", "Centimeters", "-5", " 2 ", "1e-999"}, "", "-500\n200\n0\n", 0},  // "-5" a value
      {{"--", "Meters", "Centimeters", "-5"}, "", "-500\n", 0},
      {{"Square Miles", "Square Centimeters", "1e300"}, "", "Floating point overflow.\n", 1},
      {{"--decimal-separator", ",", "Meters", "Centimeters", "1,5", "1.5"},
       "",
       "150\nInvalid Input/No Input\n",
       1},
      {{"Meters", "Centimeters", "1,5", "0,001", "1.5"},  // a comma locale
       "",
       "150\n0,1\nInvalid Input/No Input\n",
       1,
       ','},
      {{"--round-trip", "feet", "inches", "1", "0.1"},
       "",
       "12.000000000000002\n1.2000000000000002\n",
       0},
      {{"--round-trip", "Celsius", "Fahrenheit", "x", ""},
       "",
       "Invalid Input/No Input\nNo input\n",
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(joined(c.args));
    const CommandRun result = run(c.args, c.input, c.localeSeparator);
    EXPECT_EQ(c.out, result.out);
    EXPECT_EQ("", result.err);
    EXPECT_EQ(c.status, result.status);
  }
}

TEST(ConvertCommand, UsageErrorsExitWithTwoAndExplain) {
  struct Case {
    std::vector<std::string> args;
    const char* mentions;
  };
  const Case cases[] = {
      {{"Celsius", "Meters", "1"}, "\"Celsius\" (Temperature) to \"Meters\" (Length)"},
      {{"feat", "meters", "1"}, "unknown unit \"feat\"; closest known names: \"Feet\""},
      {{"meters"}, "FROM and TO"},
      {{"--bogus", "meters", "feet"}, "unknown option --bogus"},
      {{"--decimal-separator", "meters", "feet", "1"}, "single character"},
      {{"--decimal-separator"}, "single character"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(joined(c.args));
    const CommandRun result = run(c.args);
    EXPECT_EQ(2, result.status);
    EXPECT_EQ("", result.out);
    EXPECT_NE(std::string::npos, result.err.find(c.mentions)) << result.err;
  }
}

// Fixed fault: any byte was taken as the separator, so with "5" the value
// 155E20 was written 1555E22, which reads back as another number. Separators
// that make numbers ambiguous are refused.
TEST(ConvertCommand, FaultAnyByteWasTakenAsTheSeparator) {
  const char* refused[] = {"5", "0",  "9",  "e",  "E",    "+",    "-",
                           " ", "\t", "\n", "\r", "\x7f", "\x80", "\xe9"};
  for (const char* separator : refused) {
    SCOPED_TRACE(static_cast<int>(static_cast<unsigned char>(separator[0])));
    const CommandRun result = run({"--decimal-separator", separator, "Meters", "Meters", "155E20"});
    EXPECT_EQ(2, result.status);
    EXPECT_EQ("", result.out);
    EXPECT_NE(std::string::npos, result.err.find("cannot be the decimal separator")) << result.err;
  }
  for (const char* separator : {",", ".", "'", "/", "_"}) {
    SCOPED_TRACE(separator);
    const CommandRun result = run({"--decimal-separator", separator, "Meters", "Meters", "155E20"});
    EXPECT_EQ(0, result.status);
    EXPECT_EQ("1" + std::string(separator) + "55E22\n", result.out);
  }
}

TEST(ConvertCommand, ListsHelpsAndNamesItsVersion) {
  const CommandRun list = run({"--list"});
  EXPECT_EQ(0, list.status);
  EXPECT_EQ(0u, list.out.find("Area\n  Hectares\n  Square Centimeters\n"));
  EXPECT_NE(std::string::npos, list.out.find("Volume Or Capacity\n  Cubic Centimeters\n"));
  EXPECT_NE(std::string::npos, list.out.find("  Miles(UK,US)\n  Miles(Nautical)\n"));
  const CommandRun help = run({"--help"});
  EXPECT_EQ(0, help.status);
  EXPECT_NE(std::string::npos, help.out.find("Usage: velunor-convert"));
  EXPECT_NE(std::string::npos, help.out.find("3 when the results could not be written"));
  EXPECT_EQ("velunor-convert 1.0\n", run({"--version"}).out);
}

TEST(ConvertCommand, RoundTripOutputReadsBackAsTheSameDouble) {
  const CommandRun result =
      run({"--round-trip", "Fahrenheit", "Celsius"}, "98.6\n-23.28\n1e-310\n0.1\n");
  std::istringstream lines(result.out);
  for (double input : {98.6, -23.28, 1e-310, 0.1}) {
    std::string line;
    ASSERT_TRUE(std::getline(lines, line));
    SCOPED_TRACE(line);
    EXPECT_SAME_DOUBLE(convertValue(Category::Temperature, input, 1, 0), readNumber(line, '.'));
  }
}

// An output that takes `room` bytes, then fails as a full disk does.
class FullDisk final : public std::streambuf, public WriteErrorSource {
 public:
  explicit FullDisk(std::size_t room) : room_(room) {}
  std::error_code writeError() const override { return error_; }
  std::string written;

 protected:
  int_type overflow(int_type c) override {
    if (written.size() == room_) {
      error_ = std::make_error_code(std::errc::no_space_on_device);
      return traits_type::eof();
    }
    written.push_back(traits_type::to_char_type(c));
    return c;
  }

 private:
  std::size_t room_;
  std::error_code error_;
};

TEST(ConvertCommand, AFailedWriteEndsTheRunWithItsReason) {
  for (std::size_t room : {0u, 3u, 5u}) {
    SCOPED_TRACE(room);
    FullDisk disk(room);
    std::ostream out(&disk);
    std::istringstream in("1\n2\n3\n");
    std::ostringstream err;
    EXPECT_EQ(3, runConvertCommand({"Meters", "Centimeters"}, '.', in, out, err));
    EXPECT_EQ("velunor-convert: cannot write the results: No space left on device\n", err.str());
    EXPECT_EQ(std::string("100\n200\n").substr(0, room), disk.written);
  }
  // Any other stream that fails: the same status, without a reason.
  std::ostringstream closed;
  closed.setstate(std::ios::badbit);
  std::istringstream in;
  std::ostringstream err;
  EXPECT_EQ(3, runConvertCommand({"Meters", "Centimeters", "1"}, '.', in, closed, err));
  EXPECT_EQ("velunor-convert: cannot write the results\n", err.str());
}

TEST(ConvertCommand, TheLocaleSeparatorFallsBackToAPointWhenUnusable) {
  struct Case {
    const char* point;
    char separator;
  };
  const Case cases[] = {
      {",", ','},        {".", '.'}, {"'", '\''}, {"", '.'},  // none
      {"\xd9\xab", '.'},  // several bytes (Arabic decimal separator in UTF-8)
      {"\xb7", '.'},      // a byte above 0x7F
      {"5", '.'},        {"e", '.'}, {"-", '.'},  {" ", '.'}, {"\t", '.'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.point);
    EXPECT_EQ(c.separator, decimalSeparatorFrom(c.point));
  }
}

}  // namespace
}  // namespace velunor
