#include "cli/standard_streams.h"

#include <cerrno>
#include <cstring>
#include <new>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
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
// A descriptor of the C runtime never reads or writes without blocking.
bool wouldBlock(int) {
  return false;
}
bool waitForInput(int) {
  return true;
}
bool waitForOutput(int) {
  return true;
}
void* consoleOf(int fd) {
  HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  DWORD mode;
  return handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) ? handle : nullptr;
}
// Writes UTF-8 text to a console in UTF-16, which it shows whatever its code
// page. A character cut at the end of `text` waits in `unfinished` for the rest.
bool writeConsole(void* console, std::string& unfinished, const char* text, std::size_t size) {
  unfinished.append(text, size);
  std::size_t end = unfinished.size();
  std::size_t lead = end;  // the last character's first byte
  while (lead > 0 && end - lead < 3 &&
         (static_cast<unsigned char>(unfinished[lead - 1]) & 0xC0) == 0x80)
    --lead;
  if (lead > 0) {
    const auto first = static_cast<unsigned char>(unfinished[lead - 1]);
    const std::size_t length = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
    if (end - (lead - 1) < length) end = lead - 1;
  }
  if (end == 0) return true;
  const int count =
      MultiByteToWideChar(CP_UTF8, 0, unfinished.data(), static_cast<int>(end), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(count), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, unfinished.data(), static_cast<int>(end), wide.data(), count);
  const wchar_t* data = wide.data();
  DWORD left = static_cast<DWORD>(wide.size());
  while (left > 0) {
    DWORD written = 0;
    if (!WriteConsoleW(console, data, left, &written, nullptr) || written == 0) return false;
    data += written;
    left -= written;
  }
  unfinished.erase(0, end);
  return true;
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
// A read or write of a descriptor some parent left non-blocking found no
// input yet, or no room.
bool wouldBlock(int error) {
  return error == EAGAIN || error == EWOULDBLOCK;
}
// Waits until the descriptor has `events` (or an error or hang-up, which the
// next read or write reports); false, with errno set, when poll itself fails.
bool waitFor(int fd, short events) {
  pollfd p{fd, events, 0};
  int ready;
  while ((ready = ::poll(&p, 1, -1)) < 0 && errno == EINTR) {
  }
  return ready >= 0;
}
bool waitForInput(int fd) {
  return waitFor(fd, POLLIN);
}
bool waitForOutput(int fd) {
  return waitFor(fd, POLLOUT);
}
// A console is written as any other file there.
void* consoleOf(int) {
  return nullptr;
}
bool writeConsole(void*, std::string&, const char*, std::size_t) {
  return false;
}
#endif

}  // namespace

OutputFile::OutputFile(int fd) : fd_(fd), console_(consoleOf(fd)) {
  setp(buffer_.data(), buffer_.data() + buffer_.size());
}

OutputFile::~OutputFile() {
  sync();
}

bool OutputFile::writeOut() {
  const char* data = pbase();
  std::size_t left = static_cast<std::size_t>(pptr() - pbase());
  if (console_ != nullptr && !error_ && !writeConsole(console_, unfinished_, data, left)) {
    error_ = std::error_code(EIO, std::generic_category());
  }
  if (console_ != nullptr) left = 0;
  while (left > 0 && !error_) {
    const long written = writeSome(fd_, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      // A non-blocking output that is full is waited for, as input is.
      if (wouldBlock(errno) && waitForOutput(fd_)) continue;
      error_ = std::error_code(errno, std::generic_category());
    } else if (written == 0) {
      // A write that takes nothing and says no error will take nothing
      // again: asked again it would spin forever. A device with no room
      // answers so; its reason, as other tools give it.
      error_ = std::make_error_code(std::errc::no_space_on_device);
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
  // Called with eof, this only writes the buffer out; not_eof() gives a value that means success.
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  *pptr() = traits_type::to_char_type(c);
  pbump(1);
  return c;
}

// Returns less than n when a write fails, which runConvertCommand() takes as a failed line. With
// 10 bytes free and n = 25, 10 are copied, the buffer is written out, and copying goes on from
// byte 10.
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

// Gives space for `size` bytes in a row, writing the buffer out first when too little is left.
// `size` must not exceed the whole buffer; the caller fills the space and then calls commit().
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
  // An empty get area sends the first read to underflow().
  setg(buffer_.data(), buffer_.data(), buffer_.data());
}

std::string_view InputFile::available() const {
  return {gptr(), static_cast<std::size_t>(egptr() - gptr())};
}

void InputFile::consume(std::size_t count) {
  // `count` must not exceed what available() shows, or the read position passes the block's end.
  gbump(static_cast<int>(count));  // at most one block
}

// While unread bytes remain this just returns true; otherwise a new block overwrites the old one,
// and views from available() no longer hold.
bool InputFile::refill() {
  return !traits_type::eq_int_type(underflow(), traits_type::eof());
}

LineReader::LineReader(std::istream& in, BlockSource* source, LineKeeper* keeper)
    : in_(in),
      source_(source),
      keeper_(keeper != nullptr ? *keeper : whole_) {}

namespace {

// The line without the carriage return that may end it.
std::string_view withoutReturn(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

}  // namespace

bool LineReader::next(std::string_view& line) {
  if (outOfMemory_) return false;
  try {
    if (source_ != nullptr) return nextFromSource(line);
    if (!std::getline(in_, line_) || in_.bad()) return false;
    line = withoutReturn(line_);
    return true;
  } catch (const std::bad_alloc&) {
    // A line longer than memory allows: the lines before it were answered;
    // it ends the input as a failed read does.
    outOfMemory_ = true;
    return false;
  }
}

bool LineReader::nextFromSource(std::string_view& line) {
  bool kept = false;           // the line spans blocks: its parts are in the keeper
  bool returnWaiting = false;  // a carriage return ended the last part: the line's end?
  const auto keep = [&](std::string_view part, bool last) {
    if (!kept) keeper_.clear();
    kept = true;
    if (returnWaiting && !part.empty()) keeper_.append("\r");
    returnWaiting = !last && !part.empty() && part.back() == '\r';
    keeper_.append(last || returnWaiting ? withoutReturn(part) : part);
  };
  for (;;) {
    const std::string_view block = source_->available();
    if (block.empty()) {
      if (source_->refill()) continue;
      if (source_->readError()) return false;  // the line was cut: not answered
      if (!kept) return false;                 // the input's end
      line = keeper_.text();                   // the last line, without a newline
      return true;
    }
    const std::size_t end = block.find('\n');
    if (end == std::string_view::npos) {  // the line goes on in the next block
      keep(block, false);
      source_->consume(block.size());
      continue;
    }
    if (kept) {
      keep(block.substr(0, end), true);
      line = keeper_.text();
    } else {
      line = withoutReturn(block.substr(0, end));  // in place, the common case
    }
    source_->consume(end + 1);
    return true;
  }
}

std::error_code LineReader::error() const {
  if (outOfMemory_) return std::make_error_code(std::errc::not_enough_memory);
  if (source_ != nullptr) return source_->readError();
  return in_.bad() ? std::make_error_code(std::io_errc::stream) : std::error_code();
}

InputFile::int_type InputFile::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  if (error_) return traits_type::eof();
  if (beforeWaiting_ && !inputReady(fd_)) beforeWaiting_();
  long got;
  while ((got = readSome(fd_, buffer_.data(), buffer_.size())) < 0) {
    if (errno == EINTR) continue;
    if (wouldBlock(errno) && waitForInput(fd_)) continue;
    error_ = std::error_code(errno, std::generic_category());
    return traits_type::eof();
  }
  if (got == 0) return traits_type::eof();
  setg(buffer_.data(), buffer_.data(), buffer_.data() + got);
  return traits_type::to_int_type(*gptr());
}

}  // namespace velunor
