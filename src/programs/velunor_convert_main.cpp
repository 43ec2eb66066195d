// velunor-convert FROM TO [VALUE...]: see --help.
#include <clocale>
#include <iostream>
#include <string>
#include <vector>

#include "cli/convert_command.h"
#include "cli/standard_streams.h"
#include "core/floating_point_environment.h"
#include "number/number_text.h"

namespace {

// The decimal separator of the user's locale, "." when it gives no usable one.
char localeDecimalSeparator() {
  std::setlocale(LC_NUMERIC, "");
  const char* point = std::localeconv()->decimal_point;
  const char separator = velunor::decimalSeparatorFrom(point != nullptr ? point : "");
  std::setlocale(LC_NUMERIC, "C");
  return separator;
}

}  // namespace

int main(int argc, char** argv) {
  velunor::setFloatingPointEnvironment();
  const std::vector<std::string> args(argv + 1, argv + argc);
  // Standard input and output in large blocks; the answers go out whenever
  // reading would wait, so a partner on a pipe gets each one at once.
  velunor::OutputFile outputFile(1);
  std::ostream out(&outputFile);
  velunor::InputFile inputFile(0, [&out] { out.flush(); });
  std::istream in(&inputFile);
  std::ios::sync_with_stdio(false);
  return velunor::runConvertCommand(args, localeDecimalSeparator(), in, out, std::cerr);
}
