// The least a program can do to convert a stream of values, one per line, from
// Celsius to Fahrenheit: read 64 KiB blocks, find each line, std::from_chars
// to a double, one multiply-add in double, std::to_chars (general format, 15
// digits, or with --shortest the shortest text) into a 128 KiB buffer, write.
// With --factor F one multiplication by F in its place, the factor of the
// linear conversion it is compared with (0.3048 for feet to meters, 12 for
// feet to inches). No exact extended arithmetic, no checks of the form beyond
// from_chars' own: the floor bench/stream.sh measures velunor-convert against.
//
// stream_floor --generate N SEED writes N random doubles in [-1000, 1000) in
// full (the shortest text that reads back to each, 15 to 17 digits), the
// values other programs write; --generate-wide N SEED writes every second one
// instead with 17 significant digits and a magnitude from 1e-30 to 1e30, as
// scientific data is written.
#include <unistd.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

std::array<char, 65536> input;
std::array<char, 131072> output;
std::size_t outputUsed = 0;

void writeAll(const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(1, data, size);
    if (written <= 0) std::exit(3);
    data += written;
    size -= static_cast<std::size_t>(written);
  }
}

void flushIfFull() {
  if (output.size() - outputUsed < 64) {
    writeAll(output.data(), outputUsed);
    outputUsed = 0;
  }
}

// SplitMix64: the same sequence from every compiler and library.
std::uint64_t nextRandom(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15u);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
  return z ^ (z >> 31);
}

int generate(long count, std::uint64_t seed, bool wide) {
  for (long k = 0; k < count; ++k) {
    const double unit = static_cast<double>(nextRandom(seed) >> 11) * 0x1p-53;  // [0, 1)
    char* out = output.data() + outputUsed;
    char* const end = output.data() + output.size();
    if (wide && k % 2 == 1) {
      // A sign, a significand in [1, 10) and a power of ten from -30 to 30.
      const double significand = 1.0 + unit * 9.0;
      const int power = static_cast<int>(nextRandom(seed) % 61) - 30;
      const bool negative = (nextRandom(seed) & 1) != 0;
      const double value = (negative ? -significand : significand) * std::pow(10.0, power);
      out = std::to_chars(out, end, value, std::chars_format::scientific, 16).ptr;
    } else {
      out = std::to_chars(out, end, unit * 2000.0 - 1000.0).ptr;
    }
    *out++ = '\n';
    outputUsed = static_cast<std::size_t>(out - output.data());
    flushIfFull();
  }
  writeAll(output.data(), outputUsed);
  return 0;
}

double factor = 0;  // 0: Celsius to Fahrenheit

void convertLine(std::string_view line, bool shortest) {
  double value = 0;
  const auto parsed = std::from_chars(line.data(), line.data() + line.size(), value);
  char* out = output.data() + outputUsed;
  if (parsed.ec != std::errc()) {
    constexpr std::string_view kMessage = "Invalid Input/No Input\n";
    out = std::copy(kMessage.begin(), kMessage.end(), out);
  } else {
    const double result = factor != 0 ? value * factor : value * 1.8 + 32.0;
    char* const end = output.data() + output.size();
    out = shortest ? std::to_chars(out, end, result).ptr
                   : std::to_chars(out, end, result, std::chars_format::general, 15).ptr;
    *out++ = '\n';
  }
  outputUsed = static_cast<std::size_t>(out - output.data());
  flushIfFull();
}

int convert(bool shortest) {
  std::string pending;  // a line that spans two blocks
  for (;;) {
    const ssize_t got = ::read(0, input.data(), input.size());
    if (got < 0) return 1;
    if (got == 0) break;
    std::string_view block(input.data(), static_cast<std::size_t>(got));
    for (;;) {
      const std::size_t end = block.find('\n');
      if (end == std::string_view::npos) {
        pending.append(block);
        break;
      }
      if (pending.empty()) {
        convertLine(block.substr(0, end), shortest);
      } else {
        pending.append(block.substr(0, end));
        convertLine(pending, shortest);
        pending.clear();
      }
      block.remove_prefix(end + 1);
    }
  }
  if (!pending.empty()) convertLine(pending, shortest);
  writeAll(output.data(), outputUsed);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && (std::strcmp(argv[1], "--generate") == 0 ||
                    std::strcmp(argv[1], "--generate-wide") == 0)) {
    return generate(std::atol(argv[2]), std::strtoull(argv[3], nullptr, 10),
                    std::strcmp(argv[1], "--generate-wide") == 0);
  }
  if (argc == 2 && std::strcmp(argv[1], "--shortest") == 0) return convert(true);
  if (argc == 3 && std::strcmp(argv[1], "--factor") == 0) {
    factor = std::strtod(argv[2], nullptr);
    return convert(false);
  }
  if (argc == 1) return convert(false);
  std::fputs(
      "Usage: stream_floor [--shortest | --factor F] < values\n"
      "       stream_floor --generate N SEED | --generate-wide N SEED\n",
      stderr);
  return 2;
}
