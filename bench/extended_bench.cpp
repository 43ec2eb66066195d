// Cost of one conversion (two extended steps and the narrowing) with the
// software extended arithmetic against the x87 unit.
#include <benchmark/benchmark.h>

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
BENCHMARK(BM_LinearConversion<velunor::NativeExtended>);
BENCHMARK(BM_TemperatureConversion<velunor::NativeExtended>);
#endif

}  // namespace

BENCHMARK_MAIN();
