#include "page/user_decimal_separator.h"

#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <langinfo.h>
#include <locale.h>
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
  // The environment's numeric locale on its own, read without setting the
  // process's: whatever locale the caller has set stays as it was.
  const locale_t numeric = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
  if (numeric == static_cast<locale_t>(nullptr)) return '.';
  const char* point = nl_langinfo_l(RADIXCHAR, numeric);
  const char separator = decimalSeparatorFrom(point != nullptr ? point : "");
  freelocale(numeric);
  return separator;
}
#endif

}  // namespace velunor
