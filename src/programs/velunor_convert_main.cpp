// velunor-convert FROM TO [VALUE...]: see --help.
#include <clocale>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "cli/convert_command.h"
#include "core/floating_point_environment.h"

namespace {

// The decimal separator of the user's locale, "." when it gives a longer one.
char localeDecimalSeparator() {
  std::setlocale(LC_NUMERIC, "");
  const char* point = std::localeconv()->decimal_point;
  const char separator = point != nullptr && std::strlen(point) == 1 ? point[0] : '.';
  std::setlocale(LC_NUMERIC, "C");
  return separator;
}

}  // namespace

int main(int argc, char** argv) {
  velunor::setFloatingPointEnvironment();
  std::ios::sync_with_stdio(false);
  const std::vector<std::string> args(argv + 1, argv + argc);
  return velunor::runConvertCommand(args, localeDecimalSeparator(), std::cin, std::cout, std::cerr);
}
