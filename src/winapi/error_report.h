// The error report, and the guard every handler runs in so that no exception
// unwinds through the system's message dispatch.
#pragma once

#include <string>
#include <utility>

namespace velunor::winapi {

// A modal message box captioned with the program's title, the stop icon and
// OK, owned by the active window; the message gets a full stop after a letter
// or digit.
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

}  // namespace velunor::winapi
