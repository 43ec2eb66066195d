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

// "/?" is the help, as Windows commands give it.
TEST(ConvertProgram, ShowsItsHelpForSlashQuestionMark) {
  const auto outputOf = [](const std::string& arguments) {
    FILE* pipe = _popen(("\"\"" + programPath() + "\" " + arguments + "\"").c_str(), "rb");
    std::string out;
    if (pipe == nullptr) return out;
    std::array<char, 4096> buffer{};
    std::size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
    out += "[status " + std::to_string(_pclose(pipe)) + "]";
    return out;
  };
  const std::string help = outputOf("/?");
  EXPECT_EQ(0u, help.find("Usage: velunor-convert")) << help;
  EXPECT_NE(std::string::npos, help.find("-h, --help, /?")) << help;
  EXPECT_EQ(outputOf("--help"), help);
  EXPECT_NE(std::string::npos, help.find("[status 0]")) << help;
}

// A string of a program's version resource, in UTF-8; empty when it has none.
std::string versionString(const std::string& program, const char* name) {
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeA(program.c_str(), &ignored);
  if (size == 0) return "";
  std::string data(size, '\0');
  if (!GetFileVersionInfoA(program.c_str(), 0, size, data.data())) return "";
  char* value = nullptr;
  UINT length = 0;
  const std::string path = std::string("\\StringFileInfo\\040904B0\\") + name;
  if (!VerQueryValueA(data.data(), path.c_str(), reinterpret_cast<void**>(&value), &length))
    return "";
  return std::string(value, length > 0 ? length - 1 : 0);
}

// Both programs name themselves, their version and their publisher as the
// installer's entry in Apps & features does.
TEST(ConvertProgram, BothProgramsCarryTheirVersionAndPublisher) {
  const std::string convert = programPath();
  const std::string window = convert.substr(0, convert.find_last_of("\\/") + 1) + "velunor.exe";
  struct Case {
    std::string program;
    const char* name;
    const char* value;
  };
  const Case cases[] = {
      {convert, "CompanyName", "The Velunor developers"},
      {convert, "OriginalFilename", "velunor-convert.exe"},
      {convert, "ProductName", "Velunor"},
      {convert, "FileVersion", VELUNOR_VERSION},
      {window, "CompanyName", "The Velunor developers"},  // the same publisher
      {window, "OriginalFilename", "velunor.exe"},
      {window, "FileVersion", VELUNOR_VERSION},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program + " " + c.name);
    EXPECT_EQ(c.value, versionString(c.program, c.name));
  }
}

// Runs the program with `arguments` as a UTF-16 command line, as PowerShell
// and cmd.exe pass what is typed, and takes standard output and standard
// error as written, in binary.
struct WideRun {
  std::string out, err;
  DWORD status;
};

std::string readAll(HANDLE pipe) {
  std::string text;
  std::array<char, 4096> buffer{};
  DWORD n;
  while (ReadFile(pipe, buffer.data(), static_cast<DWORD>(buffer.size()), &n, nullptr) && n > 0)
    text.append(buffer.data(), n);
  return text;
}

WideRun runWide(const std::wstring& arguments) {
  wchar_t self[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring path(self, length);
  path = path.substr(0, path.find_last_of(L"\\/") + 1) + L"velunor-convert.exe";
  std::wstring commandLine = L"\"" + path + L"\" " + arguments;
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE outRead, outWrite, errRead, errWrite;
  WideRun run{"", "", 255};
  if (!CreatePipe(&outRead, &outWrite, &inherit, 0)) return run;
  if (!CreatePipe(&errRead, &errWrite, &inherit, 0)) return run;
  SetHandleInformation(outRead, HANDLE_FLAG_INHERIT, 0);
  SetHandleInformation(errRead, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = outWrite;
  startup.hStdError = errWrite;
  PROCESS_INFORMATION process{};
  const BOOL started = CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0,
                                      nullptr, nullptr, &startup, &process);
  CloseHandle(outWrite);
  CloseHandle(errWrite);
  if (started) {
    run.out = readAll(outRead);  // the outputs are a few lines: no pipe fills
    run.err = readAll(errRead);
    WaitForSingleObject(process.hProcess, INFINITE);
    GetExitCodeProcess(process.hProcess, &run.status);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
  }
  CloseHandle(outRead);
  CloseHandle(errRead);
  return run;
}

// "°C" and "℃" arrive whole, whatever the code page: "℃" has no place in
// any single-byte one. Messages come out in UTF-8.
TEST(ConvertProgram, ReadsItsArgumentsAsUnicode) {
  struct Case {
    const wchar_t* arguments;
    const char* out;
    const char* err;
    DWORD status;
  };
  const Case cases[] = {
      {L"20 \u00b0C \u00b0F", "68\r\n", "", 0},
      {L"1 \u2103 K", "274.15\r\n", "", 0},
      {L"\"sq ft\" m\u00b2 1", "0.09290304\r\n", "", 0},  // a name with a blank, quoted
      {L"1 \u00b0X \u00b0F", "",
       "velunor-convert: unknown unit \"\xc2\xb0X\"; closest known names: \"\xc2\xb0"
       "C\", \"\xc2\xb0"
       "F\", \"\xc2\xb0"
       "R\"\r\nvelunor-convert --list shows every unit with its names.\r\n",
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.out);
    const WideRun run = runWide(c.arguments);
    EXPECT_EQ(c.out, run.out);
    EXPECT_EQ(c.err, run.err);
    EXPECT_EQ(c.status, run.status);
  }
}

}  // namespace
