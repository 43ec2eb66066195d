#include "page/decimal_separator_in_force.h"

namespace velunor {

DecimalSeparatorInForce::DecimalSeparatorInForce(Reader readUserSeparator)
    : read_(readUserSeparator) {
  settings_.decimalSeparator = read_();
}

void DecimalSeparatorInForce::pin(char separator) {
  pinned_ = true;
  settings_.decimalSeparator = separator;
}

void DecimalSeparatorInForce::userSettingsChanged() {
  if (!pinned_) settings_.decimalSeparator = read_();
}

}  // namespace velunor
