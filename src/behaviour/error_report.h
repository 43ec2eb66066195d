// The application's error report, and the guard every event handler runs in
// so that no exception unwinds through a toolkit's event loop.
#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace velunor {

// What a toolkit shows a report in: a modal box captioned with the program's
// title, the stop icon and one OK button, after which the program goes on.
class ErrorReport {
 public:
  virtual ~ErrorReport() = default;
  // Shows `text` as it is given.
  virtual void show(const std::string& text) = 0;
};

// The text an error report shows for a failure's message: a full stop is
// appended when the message ends in a character above "." (a letter or a
// digit), read as an unsigned byte; ".", "!", ")", "," or a blank stay as they
// are, and an empty message stays empty.
std::string reportText(std::string_view message);

// The message of the exception being handled, for the error report: what a
// standard exception says, and nothing for anything else.
std::string messageOfCurrentException();

// Reports `message` in its report text.
void report(ErrorReport& errorReport, std::string_view message);

// Reports the exception being handled; the event is abandoned, the program
// goes on. A report that fails itself (out of memory) is dropped.
void reportCurrentException(ErrorReport& errorReport) noexcept;

template <class Handler>
void runGuarded(ErrorReport& errorReport, Handler&& handler) noexcept {
  try {
    std::forward<Handler>(handler)();
  } catch (...) {
    reportCurrentException(errorReport);
  }
}

}  // namespace velunor
