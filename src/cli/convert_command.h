// velunor-convert: the page's conversion for scripts and terminals.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace velunor {

// Runs the command with its arguments (without the program name); values come
// from `args` or, when none are given, from `in`, one per line. `localeSeparator`
// is the default decimal separator. Returns the exit status: 0 when every value
// converted, 1 when any failed, 2 for a usage error, 3 when `out` failed (the
// reason comes from its buffer when that is a WriteErrorSource), 4 when `in`
// failed (the reason from its buffer when that is a BlockSource).
inline constexpr int kConvertedStatus = 0;
inline constexpr int kValueFailedStatus = 1;
inline constexpr int kUsageErrorStatus = 2;
inline constexpr int kWriteFailedStatus = 3;
inline constexpr int kReadFailedStatus = 4;

int runConvertCommand(const std::vector<std::string>& args, char localeSeparator, std::istream& in,
                      std::ostream& out, std::ostream& err);

}  // namespace velunor
