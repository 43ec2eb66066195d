// The results of the extended arithmetic in use, whichever it is, against
// those of the x87 unit: over a hundred thousand conversions across every
// ordered pair of different units, hashed. The digests were recorded from a
// run with the native x87 arithmetic (x86-64, GCC), so this test checks the
// software arithmetic on AArch64 and Windows bit for bit where no x87 unit is
// at hand to compare with.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "core/convert.h"
#include "core/exceptions.h"
#include "core/unit_catalogue.h"
#include "support/bits.h"
#include "support/golden_conversions.h"

namespace velunor {
namespace {

// 64-bit FNV-1a over the bytes of each value, least significant first, so
// the digest does not depend on the byte order of the target.
class Digest {
 public:
  void add(std::uint64_t value) {
    for (int i = 0; i < 8; ++i) {
      hash_ ^= (value >> (8 * i)) & 0xFF;
      hash_ *= 0x100000001B3;
    }
  }
  std::uint64_t value() const { return hash_; }

 private:
  std::uint64_t hash_ = 0xCBF29CE484222325;
};

// The converters throw rather than return an infinity, so its bits can stand
// for an overflow.
constexpr std::uint64_t kOverflow = 0x7FF0000000000000;

struct Recorded {
  Category category;
  std::uint64_t inputs;   // the generator's sequence
  std::uint64_t results;  // the x87 results for those inputs
};

const Recorded kRecorded[] = {
    {Category::Area, 0x5DF6FAB9034A1B5E, 0x4CF061B77C89FFBD},
    {Category::Length, 0x12800B6F552E45BE, 0x4109F3F9980FA8E6},
    {Category::Mass, 0xF960CC87588DD43A, 0x48E9A117C11BC11B},
    {Category::Temperature, 0x1CA8AC29859821DC, 0x09DA21C03373033E},
    {Category::Volume, 0x0BB080237C42A4E7, 0xD7D1DE40D8F496CC},
};

std::string hex(std::uint64_t value) {
  char text[19];
  std::snprintf(text, sizeof text, "0x%016llX", static_cast<unsigned long long>(value));
  return text;
}

TEST(GoldenDigest, EveryPairGivesTheRecordedX87Results) {
  testing::DoubleSource source(testing::kGoldenSeed);
  for (const Recorded& recorded : kRecorded) {
    const Category category = recorded.category;
    SCOPED_TRACE(std::string(UnitCatalogue::caption(category)));
    Digest inputs;
    Digest results;
    testing::forEachGoldenConversion(
        category, source, [&](UnitIndex i, UnitIndex j, int /*k*/, double value) {
          inputs.add(testing::bitsOf(value));
          try {
            results.add(testing::bitsOf(convertValue(category, value, i, j)));
          } catch (const EOverflow&) {
            results.add(kOverflow);
          }
        });
    EXPECT_EQ(hex(recorded.inputs), hex(inputs.value())) << "the inputs changed";
    EXPECT_EQ(hex(recorded.results), hex(results.value())) << "the results changed";
  }
}

}  // namespace
}  // namespace velunor
