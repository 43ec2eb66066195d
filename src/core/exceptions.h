// The program's failures. Every class carries the message the user reads.
// EConvertError, the text that is not a number, lives beside the reading that
// throws it (number/number_text.h).
#pragma once

#include <stdexcept>
#include <string>

namespace velunor {

// Base of every failure the program raises itself.
class Exception : public std::runtime_error {
 public:
  explicit Exception(const std::string& message) : std::runtime_error(message) {}
};

// A result or an input that does not fit a double.
class EOverflow : public Exception {
 public:
  EOverflow() : Exception("Floating point overflow") {}
};

}  // namespace velunor
