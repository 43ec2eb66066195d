// Standard input and output as a filter needs them: read and written in large
// blocks, with the answers so far flushed only when the next read would wait,
// and a failed write kept with its reason.
#pragma once

#include <array>
#include <functional>
#include <istream>
#include <new>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <string_view>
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
// keeps the error and accepts nothing more; a write that takes nothing is a
// failure (no_space_on_device), and a descriptor left non-blocking is waited
// on when it is full. On Windows, a console is written
// in UTF-16, so that it shows the UTF-8 text whatever its code page.
class OutputFile final : public std::streambuf, public WriteErrorSource {
 public:
  explicit OutputFile(int fd);
  ~OutputFile() override;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  std::error_code writeError() const override { return error_; }

  // Room for `size` characters (at most a block) where the output goes on,
  // written in place: the buffered output is written out first when less is
  // left. Nothing once writing has failed.
  char* room(std::size_t size);
  // The first `count` characters of that room join the output.
  void commit(std::size_t count) { pbump(static_cast<int>(count)); }

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* s, std::streamsize n) override;
  int sync() override;

 private:
  bool writeOut();

  int fd_;
  std::error_code error_;
  void* console_ = nullptr;  // the console's handle, when the output is one
  std::string unfinished_;   // a character cut at the end of a block, for a console
  std::array<char, 65536> buffer_;
};

// A stream buffer whose buffered input can be read in place.
class BlockSource {
 public:
  // The input buffered and not yet taken.
  virtual std::string_view available() const = 0;
  virtual void consume(std::size_t count) = 0;
  // Buffers more input; false at its end or after a failed read.
  virtual bool refill() = 0;
  // Why reading failed; none at the input's true end.
  virtual std::error_code readError() const = 0;

 protected:
  ~BlockSource() = default;
};

// What a line that does not lie within one block is kept as while it is
// read, part by part: the whole line, or only what answering it needs.
class LineKeeper {
 public:
  // Starts on a new line.
  virtual void clear() = 0;
  // The line goes on with `part`. May throw std::bad_alloc.
  virtual void append(std::string_view part) = 0;
  // What the line is answered by; valid until the next clear.
  virtual std::string_view text() = 0;

 protected:
  ~LineKeeper() = default;
};

// The whole line, in memory linear in its length. A line it cannot hold is
// let go at once, so that what comes after has memory to work with; one
// longer than a string can be (a 32-bit address space) fails as one beyond
// memory does.
class WholeLine final : public LineKeeper {
 public:
  void clear() override { line_.clear(); }
  void append(std::string_view part) override {
    try {
      line_.append(part);
    } catch (const std::bad_alloc&) {
      std::string().swap(line_);
      throw;
    } catch (const std::length_error&) {
      std::string().swap(line_);
      throw std::bad_alloc();
    }
  }
  std::string_view text() override { return line_; }

 private:
  std::string line_;
};

// Reads lines from a stream: in place from `source`, its buffer, when that
// is given, through std::getline otherwise. A line that spans blocks goes to `keeper`
// part by part, and next gives what it kept (the whole line when no keeper
// is given). A carriage return that ends a line goes with its newline. A
// line is valid until the next call. After a failed read, next gives
// nothing more, not even the line the failure cut, and error() says why;
// a line the keeper had no memory for fails so too (not_enough_memory).
class LineReader {
 public:
  LineReader(std::istream& in, BlockSource* source, LineKeeper* keeper = nullptr);
  bool next(std::string_view& line);
  std::error_code error() const;

 private:
  bool nextFromSource(std::string_view& line);

  std::istream& in_;
  BlockSource* source_;
  WholeLine whole_;     // the keeper when none is given
  LineKeeper& keeper_;  // a line that spans blocks
  std::string line_;    // any line without a source
  bool outOfMemory_ = false;
};

// Input from a file descriptor, in blocks of 64 KiB. Before a read that would
// wait for more input it calls `beforeWaiting` (the command flushes its
// answers there, so a program talking through a pipe gets each at once). A
// descriptor left non-blocking is waited on, never taken to have ended; a
// failed read ends the input and keeps its reason.
class InputFile final : public std::streambuf, public BlockSource {
 public:
  InputFile(int fd, std::function<void()> beforeWaiting);
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  std::string_view available() const override;
  void consume(std::size_t count) override;
  bool refill() override;
  std::error_code readError() const override { return error_; }

 protected:
  int_type underflow() override;

 private:
  int fd_;
  std::function<void()> beforeWaiting_;
  std::error_code error_;
  std::array<char, 65536> buffer_;
};

}  // namespace velunor
