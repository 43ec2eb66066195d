// The number format in force: the decimal separator of the user's locale, or
// "." when the locale gives none. The window reads it again when the system
// announces a locale change; pages read it at every event.
#pragma once

namespace velunor {

struct FormatSettings {
  char decimalSeparator = '.';
};

}  // namespace velunor
