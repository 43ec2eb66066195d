// The application's error report, and the guard every event handler runs in so
// that no exception unwinds through Qt's event loop.
#pragma once

#include <string>
#include <utility>

namespace velunor {

// A modal critical message box captioned "Velunor" with the message (a full
// stop appended after a letter or digit) and one OK button.
void showErrorReport(const std::string& message);

// Reports the exception being handled; the event is abandoned, the program goes on.
void reportCurrentException() noexcept;

template <class Handler>
void runGuarded(Handler&& handler) noexcept {
  try {
    std::forward<Handler>(handler)();
  } catch (...) {
    reportCurrentException();
  }
}

}  // namespace velunor
