// The program's failures. Every class carries the message the user reads.
#pragma once

#include <stdexcept>
#include <string>

namespace velunor {

// Base of every failure the program raises itself.
class Exception : public std::runtime_error {
 public:
  explicit Exception(const std::string& message) : std::runtime_error(message) {}
};

// A text that is not a number, or a number beyond the extended format's range.
class EConvertError : public Exception {
 public:
  using Exception::Exception;
};

// A result or an input that does not fit a double.
class EOverflow : public Exception {
 public:
  EOverflow() : Exception("Floating point overflow") {}
};

}  // namespace velunor
