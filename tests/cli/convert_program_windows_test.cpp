// velunor-convert as a process on Windows, where there is no POSIX shell to
// run it with (the in-process tests of the command run everywhere).
//
// The program writes standard output in text mode, so on Windows each line
// ends in CRLF, as a Windows filter's lines do. The pipe is read in binary
// mode: the test sees the bytes as written, so that choice is pinned.
#include <gtest/gtest.h>
#include <windows.h>

#include <array>
#include <cstdio>
#include <string>

namespace {

// The program lies beside the test program (see tests/CMakeLists.txt).
std::string programPath() {
  char self[MAX_PATH];
  const DWORD length = GetModuleFileNameA(nullptr, self, MAX_PATH);
  const std::string path(self, length);
  return path.substr(0, path.find_last_of("\\/") + 1) + "velunor-convert.exe";
}

TEST(ConvertProgram, WritesWindowsLineEndsThroughItsTextModeOutput) {
  struct Case {
    const char* before;  // cmd.exe text before the program
    const char* after;   // the arguments
    const char* out;
    int status;
  };
  const Case cases[] = {
      {"", " feet inches 1 2", "12\r\n24\r\n", 0},
      {"", " --round-trip feet inches 1", "12.000000000000002\r\n", 0},
      {"echo 37| ", " Celsius Fahrenheit", "98.6\r\n", 0},  // echo ends its line in CRLF
      {"", " Celsius Fahrenheit 1 abc", "33.8\r\nInvalid Input/No Input\r\n", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.before) + c.after);
    // cmd.exe /c drops the outer pair of quotes.
    const std::string command =
        "\"" + std::string(c.before) + "\"" + programPath() + "\"" + c.after + "\"";
    FILE* pipe = _popen(command.c_str(), "rb");
    ASSERT_NE(nullptr, pipe);
    std::string out;
    std::array<char, 4096> buffer{};
    std::size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
    EXPECT_EQ(c.status, _pclose(pipe));
    EXPECT_EQ(c.out, out);
  }
}

}  // namespace
