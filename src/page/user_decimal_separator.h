// The decimal separator the user has chosen, read where each platform keeps it.
#pragma once

namespace velunor {

// On Windows, the decimal symbol of the user's regional settings, customised
// or not (the window reads it here too, so that both always agree); elsewhere
// the decimal point of the C library's locale from the environment
// (LC_ALL, LC_NUMERIC, LANG), read without setting the process's locale.
// "." where they give none that is usable. Here, below both the command line
// and the windows, so that each reads it the same way.
char userDecimalSeparator();

}  // namespace velunor
