// Where a run's answers go: standard output, one line a call, a number's
// line written in place when the output is an output file of ours, and a
// failed write reported once, with its reason where the output knows it.
#pragma once

#include <cstddef>
#include <ostream>
#include <string_view>

#include "cli/standard_streams.h"
#include "number/number_text.h"

namespace velunor {

// Room for a line out: a number's text and its newline.
inline constexpr std::size_t kNumberLineSize = kMaxNumberTextSize + 1;

class ResultOutput {
 public:
  // `file` is `out`'s buffer when that is an OutputFile; `errors` says why a
  // write to `out` failed, when anything does. Either may be null.
  ResultOutput(std::ostream& out, std::ostream& err, OutputFile* file,
               const WriteErrorSource* errors)
      : out_(out), err_(err), file_(file), errors_(errors) {}

  // The stream itself, for texts written all at once (the help, the list).
  std::ostream& stream() { return out_; }
  // The stream of the run's messages.
  std::ostream& error() { return err_; }

  // `text` and a newline, in one call; false once writing has failed.
  bool line(std::string_view text);

  // A number's line, written by `write(char* at)` into room for
  // kNumberLineSize characters and returning its end: in place in an output
  // file's buffer, through a line of its own otherwise.
  template <typename Write>
  bool numberLine(Write write) {
    if (file_ == nullptr) {
      const char* end = write(number_);
      return put(number_, static_cast<std::size_t>(end - number_));
    }
    char* const at = file_->room(kNumberLineSize);
    if (at == nullptr) {
      out_.setstate(std::ios::badbit);
      return false;
    }
    file_->commit(static_cast<std::size_t>(write(at) - at));
    return true;
  }

  // Everything written so far goes out; false when it cannot.
  bool flush() { return static_cast<bool>(out_.flush()); }

  // After a failed write: one line on the error stream saying why, unless
  // the reader went away, which ends a filter quietly. `what` names the
  // output ("the results"). The write-failed status.
  int failed(const char* what) const;

  // The end of a run that wrote `what` and nothing more: the converted
  // status once it is out, the write-failed one otherwise.
  int finish(const char* what);

 private:
  // One call a line; a short write is a failure.
  bool put(const char* data, std::size_t size);

  std::ostream& out_;
  std::ostream& err_;
  OutputFile* file_;
  const WriteErrorSource* errors_;
  std::string line_;
  char number_[kNumberLineSize];
};

}  // namespace velunor
