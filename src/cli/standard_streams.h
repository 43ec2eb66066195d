// Standard input and output as a filter needs them: read and written in large
// blocks, with the answers so far flushed only when the next read would wait,
// and a failed write kept with its reason.
#pragma once

#include <array>
#include <functional>
#include <streambuf>
#include <system_error>

namespace velunor {

// A stream buffer that can say why writing failed.
class WriteErrorSource {
 public:
  virtual std::error_code writeError() const = 0;

 protected:
  ~WriteErrorSource() = default;
};

// Output to a file descriptor, in blocks of 64 KiB. After a failed write it
// keeps the error and accepts nothing more.
class OutputFile final : public std::streambuf, public WriteErrorSource {
 public:
  explicit OutputFile(int fd);
  ~OutputFile() override;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  std::error_code writeError() const override { return error_; }

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* s, std::streamsize n) override;
  int sync() override;

 private:
  bool writeOut();

  int fd_;
  std::error_code error_;
  std::array<char, 65536> buffer_;
};

// Input from a file descriptor, in blocks of 64 KiB. Before a read that would
// wait for more input it calls `beforeWaiting` (the command flushes its
// answers there, so a program talking through a pipe gets each at once).
class InputFile final : public std::streambuf {
 public:
  InputFile(int fd, std::function<void()> beforeWaiting);
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

 protected:
  int_type underflow() override;

 private:
  int fd_;
  std::function<void()> beforeWaiting_;
  std::array<char, 65536> buffer_;
};

}  // namespace velunor
