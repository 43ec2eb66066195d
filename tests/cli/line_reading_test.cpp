// Lines of any length through the command's input blocks: a line that spans
// blocks is answered as the same line whole would be (kept whole for
// --exact, summarised otherwise), and a line that cannot be held ends the
// input as a failed read does.
#include <gtest/gtest.h>

#include <algorithm>
#include <new>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "cli/convert_command.h"
#include "cli/standard_streams.h"

namespace velunor {
namespace {

// An input of blocks of `block` bytes at most, as InputFile gives them.
class SmallBlocks final : public std::streambuf, public BlockSource {
 public:
  SmallBlocks(std::string text, std::size_t block) : text_(std::move(text)), block_(block) {
    setg(text_.data(), text_.data(), text_.data());
  }
  std::string_view available() const override {
    return {gptr(), static_cast<std::size_t>(egptr() - gptr())};
  }
  void consume(std::size_t count) override { gbump(static_cast<int>(count)); }
  bool refill() override { return !traits_type::eq_int_type(underflow(), traits_type::eof()); }
  std::error_code readError() const override { return {}; }

 protected:
  int_type underflow() override {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    const std::size_t start = static_cast<std::size_t>(egptr() - text_.data());
    if (start == text_.size()) return traits_type::eof();
    const std::size_t size = std::min(block_, text_.size() - start);
    setg(text_.data() + start, text_.data() + start, text_.data() + start + size);
    return traits_type::to_int_type(*gptr());
  }

 private:
  std::string text_;
  std::size_t block_;
};

struct Answers {
  std::string out, err;
  int status;
};

// A run on `in`, read in place from `blocks` when given.
Answers runOn(std::istream& in, const std::vector<std::string>& args,
              BlockSource* blocks = nullptr) {
  std::ostringstream out, err;
  const int status = runConvertCommand(args, '.', {in, out, err, blocks});
  return {out.str(), err.str(), status};
}

std::string zeros(std::size_t count) {
  return std::string(count, '0');
}

TEST(LineReading, ALineAcrossBlocksIsAnsweredAsTheLineWhole) {
  // Each line once with a newline, once with a carriage return too; the
  // last without a newline.
  const std::vector<std::string> lines = {
      "1",
      "",                                      // no input
      "-40",                                   // an answer of its own in every mode
      "12.5" + zeros(3000),                    // trailing zeros
      "0." + zeros(400) + "1e400",             // 0.1, far out
      "2" + zeros(2000) + "1e-2001",           // a nonzero digit past the kept ones
      "  3.75e1  ",                            // blanks at either end
      "1" + zeros(500) + "x",                  // not a number, found late
      "1e" + zeros(900) + "2",                 // an exponent of many digits
      "1" + zeros(400),                        // beyond the double range
      "\r",                                    // a carriage return alone: no input
      "5\r",                                   // two carriage returns: the first stays
      "9007199254740993" + zeros(6000) + "1",  // just past a midpoint
  };
  std::string input;
  for (const std::string& line : lines) input += line + "\n" + line + "\r\n";
  input += "-17.5e-1";
  const std::vector<std::vector<std::string>> modes = {
      {"Celsius", "Fahrenheit"},
      {"--round-trip", "Feet", "Meters"},
      {"--exact", "Feet(Survey)", "Meters"},
      {"--exact", "--round-trip", "Celsius", "Kelvin"},
  };
  for (const std::vector<std::string>& args : modes) {
    // The reference: std::getline, every line whole.
    std::istringstream whole(input);
    const Answers expected = runOn(whole, args);
    ASSERT_EQ(1, expected.status);  // the lines that are no number
    ASSERT_EQ(2 * lines.size() + 1,
              static_cast<std::size_t>(std::count(expected.out.begin(), expected.out.end(), '\n')));
    for (const std::size_t block : {1u, 2u, 3u, 5u, 7u, 64u, 1000u, 4099u, 65536u}) {
      SCOPED_TRACE(args.front() + " " + args[1] + ", blocks of " + std::to_string(block));
      SmallBlocks blocks(input, block);
      std::istream in(&blocks);
      const Answers result = runOn(in, args, &blocks);
      EXPECT_EQ(expected.out, result.out);
      EXPECT_EQ("", result.err);
      EXPECT_EQ(1, result.status);
    }
  }
}

// A keeper that has room for `room` bytes of a line, then no memory.
class ScarceMemory final : public LineKeeper {
 public:
  explicit ScarceMemory(std::size_t room) : room_(room) {}
  void clear() override { line_.clear(); }
  void append(std::string_view part) override {
    if (line_.size() + part.size() > room_) throw std::bad_alloc();
    line_.append(part);
  }
  std::string_view text() override { return line_; }

 private:
  std::size_t room_;
  std::string line_;
};

TEST(LineReading, ALineThatCannotBeHeldEndsTheInputAsAFailedRead) {
  struct Case {
    const char* what;
    std::string input;
    std::vector<std::string> lines;  // what next gives
    bool outOfMemory;                // and whether it then fails so
  };
  const Case cases[] = {
      {"the lines before it, then nothing", "1\n22\n" + zeros(30) + "\n4\n", {"1", "22"}, true},
      {"a line as long as the room is held", "1\n" + zeros(16) + "\n", {"1", zeros(16)}, false},
      {"one byte past it is not", "1\n" + zeros(17) + "\n", {"1"}, true},
      {"the last line, without a newline", "1\n" + zeros(17), {"1"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SmallBlocks blocks(c.input, 4);  // every line past 3 bytes spans blocks
    std::istream in(&blocks);
    ScarceMemory keeper(16);
    LineReader reader(in, &blocks, &keeper);
    std::vector<std::string> given;
    std::string_view line;
    while (reader.next(line)) given.emplace_back(line);
    EXPECT_EQ(c.lines, given);
    EXPECT_EQ(
        c.outOfMemory ? std::make_error_code(std::errc::not_enough_memory) : std::error_code(),
        reader.error());
    EXPECT_FALSE(reader.next(line));  // and nothing more, ever
  }
}

// The help says what statuses 3 and 4 mean on these paths.
TEST(LineReading, TheHelpSaysWhatTheStatusesOfTheseFaultsMean) {
  std::istringstream in;
  const Answers help = runOn(in, {"--help"});
  EXPECT_NE(std::string::npos, help.out.find("3: a write failed or took nothing")) << help.out;
  EXPECT_NE(std::string::npos, help.out.find("non-blocking is waited for")) << help.out;
  EXPECT_NE(std::string::npos, help.out.find("4: a read failed, or a line was too long to hold"))
      << help.out;
}

}  // namespace
}  // namespace velunor
