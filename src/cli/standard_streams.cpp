#include "cli/standard_streams.h"

#include <cerrno>
#include <cstring>

#ifdef _WIN32
#include <io.h>
#else
#include <poll.h>
#include <unistd.h>
#endif

namespace velunor {
namespace {

#ifdef _WIN32
long readSome(int fd, char* data, std::size_t size) {
  return _read(fd, data, static_cast<unsigned>(size));
}
long writeSome(int fd, const char* data, std::size_t size) {
  return _write(fd, data, static_cast<unsigned>(size));
}
// Without poll on every kind of handle, every read counts as one that may wait.
bool inputReady(int) {
  return false;
}
#else
long readSome(int fd, char* data, std::size_t size) {
  return static_cast<long>(::read(fd, data, size));
}
long writeSome(int fd, const char* data, std::size_t size) {
  return static_cast<long>(::write(fd, data, size));
}
bool inputReady(int fd) {
  pollfd p{fd, POLLIN, 0};
  return ::poll(&p, 1, 0) > 0;
}
#endif

}  // namespace

OutputFile::OutputFile(int fd) : fd_(fd) {
  setp(buffer_.data(), buffer_.data() + buffer_.size());
}

OutputFile::~OutputFile() {
  sync();
}

bool OutputFile::writeOut() {
  const char* data = pbase();
  std::size_t left = static_cast<std::size_t>(pptr() - pbase());
  while (left > 0 && !error_) {
    const long written = writeSome(fd_, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      error_ = std::error_code(errno, std::generic_category());
    } else {
      data += written;
      left -= static_cast<std::size_t>(written);
    }
  }
  setp(buffer_.data(), buffer_.data() + buffer_.size());
  return !error_;
}

OutputFile::int_type OutputFile::overflow(int_type c) {
  if (error_ || !writeOut()) return traits_type::eof();
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  *pptr() = traits_type::to_char_type(c);
  pbump(1);
  return c;
}

std::streamsize OutputFile::xsputn(const char* s, std::streamsize n) {
  if (error_) return 0;
  std::streamsize done = 0;
  while (done < n) {
    if (pptr() == epptr() && !writeOut()) break;
    const std::streamsize room = epptr() - pptr();
    const std::streamsize part = n - done < room ? n - done : room;
    std::memcpy(pptr(), s + done, static_cast<std::size_t>(part));
    pbump(static_cast<int>(part));
    done += part;
  }
  return done;
}

char* OutputFile::room(std::size_t size) {
  if (error_) return nullptr;
  if (static_cast<std::size_t>(epptr() - pptr()) < size && !writeOut()) return nullptr;
  return pptr();
}

int OutputFile::sync() {
  return !error_ && writeOut() ? 0 : -1;
}

InputFile::InputFile(int fd, std::function<void()> beforeWaiting)
    : fd_(fd), beforeWaiting_(std::move(beforeWaiting)) {
  setg(buffer_.data(), buffer_.data(), buffer_.data());
}

std::string_view InputFile::available() const {
  return {gptr(), static_cast<std::size_t>(egptr() - gptr())};
}

void InputFile::consume(std::size_t count) {
  gbump(static_cast<int>(count));  // at most one block
}

bool InputFile::refill() {
  return !traits_type::eq_int_type(underflow(), traits_type::eof());
}

LineReader::LineReader(std::istream& in)
    : in_(in), source_(dynamic_cast<BlockSource*>(in.rdbuf())) {}

bool LineReader::next(std::string_view& line) {
  if (source_ == nullptr) {
    if (!std::getline(in_, line_)) return false;
    line = line_;
    return true;
  }
  line_.clear();
  for (;;) {
    const std::string_view block = source_->available();
    if (block.empty()) {
      if (source_->refill()) continue;
      line = line_;  // the last line, without a newline
      return !line_.empty();
    }
    const std::size_t end = block.find('\n');
    if (end == std::string_view::npos) {  // the line goes on in the next block
      line_.append(block);
      source_->consume(block.size());
      continue;
    }
    if (line_.empty()) {
      line = block.substr(0, end);  // in place, the common case
    } else {
      line_.append(block.substr(0, end));
      line = line_;
    }
    source_->consume(end + 1);
    return true;
  }
}

InputFile::int_type InputFile::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  if (beforeWaiting_ && !inputReady(fd_)) beforeWaiting_();
  long got;
  do {
    got = readSome(fd_, buffer_.data(), buffer_.size());
  } while (got < 0 && errno == EINTR);
  if (got <= 0) return traits_type::eof();
  setg(buffer_.data(), buffer_.data(), buffer_.data() + got);
  return traits_type::to_int_type(*gptr());
}

}  // namespace velunor
