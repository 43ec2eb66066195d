// One input-change event of a page through a view over plain strings (read,
// convert, write the result and both labels), against the C library doing
// less: strtod of the same text and snprintf("%.15G") of the result.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/unit_catalogue.h"
#include "page/conversion_page.h"
#include "support/string_page_view.h"

namespace {

using velunor::Category;
// The tests' view over plain strings, without its record of writes.
using velunor::testing::StringPageView;

struct Typical {
  Category category;
  int from, to;
  const char* input;
};

// Typical inputs of each category: what people type.
constexpr std::array<Typical, 7> kTypical{{
    {Category::Area, 2, 1, "3"},
    {Category::Length, 1, 3, "12.75"},
    {Category::Mass, 5, 2, "154.3"},
    {Category::Temperature, 0, 1, "37"},
    {Category::Volume, 5, 6, "0.125"},
    // A result whose shortest digits end halfway at the 16th: the slow path.
    {Category::Temperature, 0, 1, "-23.28"},
    // A double written in full, as other programs write them: 16 digits.
    {Category::Temperature, 0, 1, "-731.2715117751975"},
}};

void BM_PageInputChange(benchmark::State& state) {
  const Typical& t = kTypical[static_cast<std::size_t>(state.range(0))];
  velunor::FormatSettings settings;
  StringPageView view(t.category, /*recordsWrites=*/false);
  view.input = t.input;
  view.from = t.from;
  view.to = t.to;
  velunor::ConversionPage page(t.category, view, settings);
  for (auto _ : state) {
    page.fromEditChange();
    benchmark::DoNotOptimize(view.result.data());
  }
  state.SetLabel(std::string(velunor::UnitCatalogue::caption(t.category)) + " " + t.input + " -> " +
                 view.result);
}
BENCHMARK(BM_PageInputChange)->DenseRange(0, 6);

void BM_BaselineStrtodSnprintf(benchmark::State& state) {
  const Typical& t = kTypical[static_cast<std::size_t>(state.range(0))];
  const double factor = velunor::UnitCatalogue::isLinear(t.category)
                            ? velunor::UnitCatalogue::conversionFactor(t.category, t.from)
                            : 1.8;
  const std::string input = t.input;
  std::array<char, 32> buffer{};
  for (auto _ : state) {
    const double value = std::strtod(input.c_str(), nullptr);
    const int n = std::snprintf(buffer.data(), buffer.size(), "%.15G", value * factor);
    benchmark::DoNotOptimize(n);
    benchmark::DoNotOptimize(buffer.data());
  }
}
BENCHMARK(BM_BaselineStrtodSnprintf)->DenseRange(0, 6);

void BM_PageInputChangeMillionDigits(benchmark::State& state) {
  velunor::FormatSettings settings;
  StringPageView view(Category::Length, /*recordsWrites=*/false);
  view.input = "0." + std::string(1000000, '3');
  view.from = 1;
  view.to = 3;
  velunor::ConversionPage page(Category::Length, view, settings);
  for (auto _ : state) {
    page.fromEditChange();
    benchmark::DoNotOptimize(view.result.data());
  }
  state.SetLabel(view.result);
}
BENCHMARK(BM_PageInputChangeMillionDigits)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
