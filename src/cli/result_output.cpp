#include "cli/result_output.h"

#include <string>
#include <system_error>

#include "cli/convert_command.h"

namespace velunor {

bool ResultOutput::put(const char* data, std::size_t size) {
  const auto count = static_cast<std::streamsize>(size);
  if (out_.rdbuf()->sputn(data, count) != count) out_.setstate(std::ios::badbit);
  return static_cast<bool>(out_);
}

bool ResultOutput::line(std::string_view text) {
  line_.assign(text);
  line_.push_back('\n');
  return put(line_.data(), line_.size());
}

int ResultOutput::failed(const char* what) const {
  const std::error_code error = errors_ != nullptr ? errors_->writeError() : std::error_code();
  if (error == std::errc::broken_pipe) return kWriteFailedStatus;
  err_ << "velunor-convert: cannot write " << what;
  if (error) err_ << ": " << error.message();
  err_ << '\n';
  return kWriteFailedStatus;
}

int ResultOutput::finish(const char* what) {
  return flush() ? kConvertedStatus : failed(what);
}

}  // namespace velunor
