// velunor-convert FROM TO [VALUE...]: see --help.
#include <iostream>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

#include "cli/convert_command.h"
#include "page/user_decimal_separator.h"
#include "cli/standard_streams.h"
#include "core/floating_point_environment.h"

namespace {

// The arguments as UTF-8, the encoding of the unit names.
int run(const std::vector<std::string>& args) {
  velunor::setFloatingPointEnvironment();
  // Standard input and output in large blocks; the answers go out whenever
  // reading would wait, so a partner on a pipe gets each one at once.
  velunor::OutputFile outputFile(1);
  std::ostream out(&outputFile);
  velunor::InputFile inputFile(0, [&out] { out.flush(); });
  std::istream in(&inputFile);
  std::ios::sync_with_stdio(false);
  // Messages through the same output, each at once: on Windows it writes a
  // console in UTF-16, so that "°C" shows whatever the console's code page;
  // everywhere, a write that takes nothing fails there rather than being
  // asked again forever (as std::cerr's would be).
  velunor::OutputFile errorFile(2);
  std::ostream err(&errorFile);
  err << std::unitbuf;
  return velunor::runConvertCommand(args, velunor::userDecimalSeparator(),
                                    {in, out, err, &inputFile, &outputFile, &outputFile});
}

}  // namespace

#ifdef _WIN32
// Windows passes the arguments as UTF-16: "°C" and "℃" arrive whole whatever
// the code page, and are handed on in UTF-8.
int wmain(int argc, wchar_t** argv) {
  std::vector<std::string> args;
  for (int k = 1; k < argc; ++k) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, argv[k], -1, nullptr, 0, nullptr, nullptr);
    std::string arg(size > 0 ? static_cast<std::size_t>(size) : 1, '\0');
    if (size > 0) WideCharToMultiByte(CP_UTF8, 0, argv[k], -1, arg.data(), size, nullptr, nullptr);
    arg.pop_back();  // the terminating null
    args.push_back(std::move(arg));
  }
  return run(args);
}
#else
int main(int argc, char** argv) {
  return run(std::vector<std::string>(argv + 1, argv + argc));
}
#endif
