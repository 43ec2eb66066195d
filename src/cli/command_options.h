// The command line's options: the help, the version, the list of units,
// and how the values are read and written.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/result_output.h"

namespace velunor {

struct CommandOptions {
  char separator;          // the decimal separator, read and written
  bool roundTrip = false;  // the shortest text that reads back
  bool exact = false;      // the correctly rounded result
  std::vector<std::string> positional;  // the words that are no options
};

// The line that points to the help after a mistake.
inline constexpr const char* kSeeHelp = "; see velunor-convert --help\n";

// Reads the options, up to "--"; a word that begins with a single "-" is a
// value. An option's value follows it, or its "=". Fills `options`; gives a
// status where the run ends here (the help, the version, the list, written
// to `output`; a mistake, said on its error stream), nothing where it goes
// on.
std::optional<int> readCommandOptions(const std::vector<std::string>& args, CommandOptions& options,
                                      ResultOutput& output);

}  // namespace velunor
