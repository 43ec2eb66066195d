// Reading and writing numbers alone, against the C++ library's own readers
// and writers on the same texts and values: readNumber against
// std::from_chars, writeNumberTo against std::to_chars (general format, 15
// digits), writeShortestNumberTo against std::to_chars (shortest). Two kinds
// of text: random doubles in [-1000, 1000) written in full (15 to 17 digits,
// what other programs write) and the same rounded to 6 digits (what people
// type).
#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "number/number_text.h"

namespace {

constexpr std::size_t kCount = 4096;  // a power of two: the index wraps with a mask

// SplitMix64: the same sequence from every compiler and library.
std::uint64_t nextRandom(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15u);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
  return z ^ (z >> 31);
}

std::vector<double> randomValues() {
  std::vector<double> values;
  std::uint64_t state = 20261215;
  for (std::size_t k = 0; k < kCount; ++k) {
    values.push_back(static_cast<double>(nextRandom(state) >> 11) * 0x1p-53 * 2000.0 - 1000.0);
  }
  return values;
}

// The values' texts: in full (shortest round trip) or to 6 digits ("%.6g").
std::vector<std::string> texts(bool full) {
  std::vector<std::string> result;
  for (const double value : randomValues()) {
    std::array<char, 64> buffer{};
    char* end = full ? std::to_chars(buffer.data(), buffer.data() + buffer.size(), value).ptr
                     : buffer.data() + std::snprintf(buffer.data(), buffer.size(), "%.6g", value);
    result.emplace_back(buffer.data(), end);
  }
  return result;
}

void BM_ReadNumber(benchmark::State& state) {
  const std::vector<std::string> inputs = texts(state.range(0) != 0);
  std::size_t k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(velunor::readNumber(inputs[k++ & (kCount - 1)], '.'));
  }
}
BENCHMARK(BM_ReadNumber)->ArgName("full")->Arg(1)->Arg(0);

void BM_BaselineFromChars(benchmark::State& state) {
  const std::vector<std::string> inputs = texts(state.range(0) != 0);
  std::size_t k = 0;
  for (auto _ : state) {
    const std::string& text = inputs[k++ & (kCount - 1)];
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    benchmark::DoNotOptimize(value);
  }
}
BENCHMARK(BM_BaselineFromChars)->ArgName("full")->Arg(1)->Arg(0);

// The results of the stream benchmark's conversion, Celsius to Fahrenheit.
std::vector<double> results() {
  std::vector<double> values = randomValues();
  for (double& value : values) value = value * 1.8 + 32;
  return values;
}

void BM_WriteNumber(benchmark::State& state) {
  const std::vector<double> values = results();
  std::array<char, velunor::kMaxNumberTextSize> text{};
  std::size_t k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(velunor::writeNumberTo(text.data(), values[k++ & (kCount - 1)], '.'));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_WriteNumber);

void BM_BaselineToCharsGeneral15(benchmark::State& state) {
  const std::vector<double> values = results();
  std::array<char, velunor::kMaxNumberTextSize> text{};
  std::size_t k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::to_chars(text.data(), text.data() + text.size(),
                                           values[k++ & (kCount - 1)], std::chars_format::general,
                                           15)
                                 .ptr);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_BaselineToCharsGeneral15);

void BM_WriteShortestNumber(benchmark::State& state) {
  const std::vector<double> values = results();
  std::array<char, velunor::kMaxNumberTextSize> text{};
  std::size_t k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        velunor::writeShortestNumberTo(text.data(), values[k++ & (kCount - 1)], '.'));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_WriteShortestNumber);

void BM_BaselineToCharsShortest(benchmark::State& state) {
  const std::vector<double> values = results();
  std::array<char, velunor::kMaxNumberTextSize> text{};
  std::size_t k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        std::to_chars(text.data(), text.data() + text.size(), values[k++ & (kCount - 1)]).ptr);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_BaselineToCharsShortest);

}  // namespace

BENCHMARK_MAIN();
