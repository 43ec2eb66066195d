// The text an error report shows for a failure's message: a full stop is
// appended when the message ends in a character above "." (a letter or a
// digit), read as an unsigned byte; ".", "!", ")", "," or a blank stay as they
// are, and an empty message stays empty.
#pragma once

#include <string>
#include <string_view>

namespace velunor {

inline std::string reportText(std::string_view message) {
  std::string text(message);
  if (!text.empty() && static_cast<unsigned char>(text.back()) > static_cast<unsigned char>('.')) {
    text.push_back('.');
  }
  return text;
}

}  // namespace velunor
