// The decimal separator the user has chosen, read where each platform keeps it.
#pragma once

namespace velunor {

// On Windows, the decimal symbol of the user's regional settings, customised
// or not (the window reads it here too, so that both always agree); elsewhere
// the decimal point of the C library's locale from the environment
// (LC_NUMERIC). "." where they give none that is usable.
char userDecimalSeparator();

}  // namespace velunor
