// Cost of one conversion (two extended steps and the narrowing) with the
// software extended arithmetic against the x87 unit, and what the x87
// conversion pays to be independent of the caller's control word: nothing
// but a read of the control word when the caller's is the conversion's own
// (the programs set it at start-up), a load before and after when it is not
// (here a caller at 53-bit precision, as MSVC runtimes start).
#include <benchmark/benchmark.h>

#include <cstdint>

#include "core/conversion_steps.h"
#include "core/native_extended.h"
#include "core/soft_extended.h"

namespace {

using velunor::Category;

template <class X>
void BM_LinearConversion(benchmark::State& state) {
  double value = 3.0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(value);
    benchmark::DoNotOptimize(velunor::linearSteps<X>(Category::Area, value, 2, 1));
  }
}

template <class X>
void BM_TemperatureConversion(benchmark::State& state) {
  double value = -23.28;
  for (auto _ : state) {
    benchmark::DoNotOptimize(value);
    benchmark::DoNotOptimize(velunor::temperatureSteps<X>(value, 0, 1));
  }
}

BENCHMARK(BM_LinearConversion<velunor::SoftExtended>);
BENCHMARK(BM_TemperatureConversion<velunor::SoftExtended>);

#ifdef VELUNOR_HAS_NATIVE_EXTENDED

using velunor::NativeExtended;
using velunor::setX87ControlWord;
using velunor::x87ControlWord;

// The x87 arithmetic without the control-word scope: the conversion as it
// was when it trusted the caller's control word.
class UnscopedNative {
 public:
  struct ArithmeticScope {};

  UnscopedNative(double value) : x_(value) {}  // NOLINT(google-explicit-constructor)
  friend UnscopedNative operator+(UnscopedNative a, UnscopedNative b) { return a.x_ + b.x_; }
  friend UnscopedNative operator-(UnscopedNative a, UnscopedNative b) { return a.x_ - b.x_; }
  friend UnscopedNative operator*(UnscopedNative a, UnscopedNative b) { return a.x_ * b.x_; }
  friend UnscopedNative operator/(UnscopedNative a, UnscopedNative b) { return a.x_ / b.x_; }
  double toDouble() const { return x_.toDouble(); }

 private:
  UnscopedNative(NativeExtended x) : x_(x) {}
  NativeExtended x_;
};

// Runs a benchmark with the caller's x87 control word at `control`.
template <void (*Benchmark)(benchmark::State&), std::uint16_t control>
void BM_UnderControlWord(benchmark::State& state) {
  const std::uint16_t original = x87ControlWord();
  setX87ControlWord(control);
  Benchmark(state);
  setX87ControlWord(original);
}

constexpr std::uint16_t kProgramWord = NativeExtended::kConversionControlWord;
constexpr std::uint16_t k53BitWord = 0x027F;

BENCHMARK(BM_UnderControlWord<BM_LinearConversion<UnscopedNative>, kProgramWord>)
    ->Name("BM_LinearConversion<x87 unscoped>");
BENCHMARK(BM_UnderControlWord<BM_LinearConversion<NativeExtended>, kProgramWord>)
    ->Name("BM_LinearConversion<x87 scoped, caller at 64 bits>");
BENCHMARK(BM_UnderControlWord<BM_LinearConversion<NativeExtended>, k53BitWord>)
    ->Name("BM_LinearConversion<x87 scoped, caller at 53 bits>");
BENCHMARK(BM_UnderControlWord<BM_TemperatureConversion<UnscopedNative>, kProgramWord>)
    ->Name("BM_TemperatureConversion<x87 unscoped>");
BENCHMARK(BM_UnderControlWord<BM_TemperatureConversion<NativeExtended>, kProgramWord>)
    ->Name("BM_TemperatureConversion<x87 scoped, caller at 64 bits>");
BENCHMARK(BM_UnderControlWord<BM_TemperatureConversion<NativeExtended>, k53BitWord>)
    ->Name("BM_TemperatureConversion<x87 scoped, caller at 53 bits>");

#endif

}  // namespace

BENCHMARK_MAIN();
