// The fuzz targets' checks: a failed check prints what went wrong and aborts,
// which libFuzzer reports with the input that caused it and which fails a
// corpus replay test. Active in every build type.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

namespace velunor::fuzz {

[[noreturn]] inline void checkFailed(const char* file, int line, const char* condition,
                                     const std::string& detail) {
  std::fprintf(stderr, "%s:%d: check failed: %s\n%s\n", file, line, condition, detail.c_str());
  std::abort();
}

}  // namespace velunor::fuzz

// FUZZ_CHECK(condition, detail): `detail` (a std::string expression) is built
// only when the check fails.
#define FUZZ_CHECK(condition, detail)                                                         \
  do {                                                                                        \
    if (!(condition)) ::velunor::fuzz::checkFailed(__FILE__, __LINE__, #condition, (detail)); \
  } while (false)
