#include "cli/decimal_separator.h"

#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <clocale>
#endif

#include "number/number_text.h"

namespace velunor {

#ifdef _WIN32
char userDecimalSeparator() {
  wchar_t symbol[8] = {};  // at most three characters and the null
  char text[32] = {};
  if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, symbol, 8) == 0 ||
      WideCharToMultiByte(CP_UTF8, 0, symbol, -1, text, sizeof text, nullptr, nullptr) == 0)
    return '.';
  return decimalSeparatorFrom(text);
}
#else
char userDecimalSeparator() {
  std::setlocale(LC_NUMERIC, "");
  const char* point = std::localeconv()->decimal_point;
  const char separator = decimalSeparatorFrom(point != nullptr ? point : "");
  std::setlocale(LC_NUMERIC, "C");
  return separator;
}
#endif

}  // namespace velunor
