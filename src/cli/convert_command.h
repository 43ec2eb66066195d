// velunor-convert: the page's conversion for scripts and terminals.
#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "cli/standard_streams.h"

namespace velunor {

// The exit statuses: every value converted, any failed, a usage error, the
// output could not be written, the values could not be read.
inline constexpr int kConvertedStatus = 0;
inline constexpr int kValueFailedStatus = 1;
inline constexpr int kUsageErrorStatus = 2;
inline constexpr int kWriteFailedStatus = 3;
inline constexpr int kReadFailedStatus = 4;

// The streams of a run, and what is known of their buffers. Each pointer
// may be null: the run then reads and writes the streams as any others.
struct CommandStreams {
  std::istream& in;
  std::ostream& out;
  std::ostream& err;
  BlockSource* inBlocks = nullptr;               // in's buffer, read in place
  OutputFile* outFile = nullptr;                 // out's buffer, written in place
  const WriteErrorSource* outErrors = nullptr;   // why a write to out failed
};

// Runs the command with its arguments (without the program name); values come
// from `args` or, when none are given, from `in`, one per line. `localeSeparator`
// is the default decimal separator. Returns the exit status: converted when
// every value converted, value-failed when any failed, usage-error,
// write-failed when `out` failed (with the reason `outErrors` gives),
// read-failed when `in` failed (with the reason `inBlocks` gives).
int runConvertCommand(const std::vector<std::string>& args, char localeSeparator,
                      const CommandStreams& streams);
// The same on streams of which nothing more is known.
int runConvertCommand(const std::vector<std::string>& args, char localeSeparator, std::istream& in,
                      std::ostream& out, std::ostream& err);

}  // namespace velunor
