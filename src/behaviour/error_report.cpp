#include "behaviour/error_report.h"

#include <exception>

namespace velunor {

std::string reportText(std::string_view message) {
  std::string text(message);
  if (!text.empty() && static_cast<unsigned char>(text.back()) > static_cast<unsigned char>('.')) {
    text.push_back('.');
  }
  return text;
}

std::string messageOfCurrentException() {
  try {
    throw;
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return {};
  }
}

void report(ErrorReport& errorReport, std::string_view message) {
  errorReport.show(reportText(message));
}

void reportCurrentException(ErrorReport& errorReport) noexcept {
  try {
    report(errorReport, messageOfCurrentException());
  } catch (...) {
    // Showing the report failed too (out of memory): nothing more can be shown.
  }
}

}  // namespace velunor
