// Conversions do not depend on the caller's floating-point state: x87
// precision control, the rounding mode and the exception masks are process-
// or thread-wide settings that a runtime, a library or a driver may change.
// Each conversion gives the same bits under any of them and leaves them as
// it found them.
#include <gtest/gtest.h>

#include <cfenv>
#include <cstdint>
#include <functional>
#include <string>

#include "core/convert.h"
#include "core/exceptions.h"
#include "core/native_extended.h"
#include "core/unit_catalogue.h"
#include "support/bits.h"

namespace velunor {
namespace {

struct Case {
  Category category;
  UnitIndex from;
  UnitIndex to;
  double value;
  double expected;  // round to nearest with a 64-bit significand; bit for bit
};

// Each of these comes out differently when a step is rounded to 53 bits, or
// when a step or the narrowing rounds up, down or toward zero. The expected
// values were worked out in exact rational arithmetic, rounding each step to
// a 64-bit significand and the result to double.
const Case kCases[] = {
    {Category::Area, 2, 1, 3, 2787.0912},  // 2787.0912000000003 at 53 bits
    {Category::Temperature, 1, 0, -40, -40},
    {Category::Temperature, 0, 1, -40, -40.00000000000001},
    {Category::Length, 1, 3, 1, 12.000000000000002},
    {Category::Length, 2, 4, 1, 0.3048006096},
    {Category::Area, 2, 5, 1, 9.290304000000001e-08},
    {Category::Temperature, 2, 0, 300, 26.850000000000023},
    {Category::Temperature, 1, 0, -23.28, -30.71111111111111},
    {Category::Mass, 3, 6, 1e-310, testing::fromBits(0x21A9397E)},  // subnormal
    {Category::Volume, 6, 4, -0.1, -0.021996924829908778},
};

// Results beyond the largest double: rounding down or toward zero would
// give the largest double instead of an overflow.
const Case kOverflows[] = {
    {Category::Area, 7, 1, 1e300, 0},
    {Category::Length, 6, 0, 1.7976931348623157e308, 0},
    {Category::Temperature, 0, 1, 1e308, 0},
    {Category::Mass, 6, 0, -1e305, 0},
};

std::string describe(const Case& c) {
  return testing::describe(c.value) + " " +
         std::string(UnitCatalogue::unitName(c.category, c.from)) + " -> " +
         std::string(UnitCatalogue::unitName(c.category, c.to));
}

void expectExactResults() {
  for (const Case& c : kCases) {
    SCOPED_TRACE(describe(c));
    EXPECT_SAME_DOUBLE(c.expected, convertValue(c.category, c.value, c.from, c.to));
  }
  for (const Case& c : kOverflows) {
    SCOPED_TRACE(describe(c));
    EXPECT_THROW(convertValue(c.category, c.value, c.from, c.to), EOverflow);
  }
}

TEST(FloatingPointState, DirectedRoundingModesChangeNoBitAndStayInForce) {
  const struct {
    const char* name;
    int mode;
  } modes[] = {{"upward", FE_UPWARD}, {"downward", FE_DOWNWARD}, {"toward zero", FE_TOWARDZERO}};
  const int original = std::fegetround();
  for (const auto& m : modes) {
    SCOPED_TRACE(m.name);
    ASSERT_EQ(0, std::fesetround(m.mode));
    expectExactResults();
    EXPECT_EQ(m.mode, std::fegetround());
    std::fesetround(original);
  }
}

#ifdef VELUNOR_HAS_NATIVE_EXTENDED

// Runs `body` with the x87 control word `control` and puts the old one back.
// Flags raised earlier are cleared first: unmasked, they would trap at once.
void withControlWord(std::uint16_t control, const std::function<void()>& body) {
  const std::uint16_t original = x87ControlWord();
  __asm__ volatile("fnclex");
  setX87ControlWord(control);
  body();
  __asm__ volatile("fnclex");
  setX87ControlWord(original);
}

TEST(FloatingPointState, PrecisionControlAndX87RoundingChangeNoBitAndStayInForce) {
  const struct {
    const char* name;
    std::uint16_t control;
  } words[] = {
      {"53-bit precision, as MSVC runtimes start", 0x027F},
#ifdef __x86_64__
      // Only where doubles do not pass through the x87 unit: qemu-user rounds
      // x87 loads of a double to the precision control (the processor loads
      // them exactly), so on 32-bit x86 it garbles this test's own copies.
      {"24-bit precision, as Direct3D 9 sets it", 0x007F},
#endif
      {"53-bit precision, rounding up", 0x0A7F},
      {"64-bit precision, rounding down", 0x077F},
      {"64-bit precision, rounding toward zero", 0x0F7F},
  };
  for (const auto& w : words) {
    SCOPED_TRACE(w.name);
    withControlWord(w.control, [&] {
      expectExactResults();
      EXPECT_EQ(w.control, x87ControlWord());
    });
  }
}

// With overflow, division by zero and invalid operations unmasked by the
// caller, an overflow is still reported by the exception the converters
// throw, and no flag the conversion raised is left to trap later.
TEST(FloatingPointState, UnmaskedX87ExceptionsAreNotLeftPending) {
  const std::uint16_t unmasked = 0x0372;
  withControlWord(unmasked, [&] {
    for (const Case& c : kOverflows) {
      SCOPED_TRACE(describe(c));
      EXPECT_THROW(convertValue(c.category, c.value, c.from, c.to), EOverflow);
      EXPECT_EQ(unmasked, x87ControlWord());
      // A pending exception would stop the test process right here.
      volatile long double probe = 1.5L;
      probe = probe * 2.0L;
      EXPECT_EQ(3.0L, probe);
    }
    expectExactResults();
  });
}

#else

TEST(FloatingPointState, PrecisionControlAndX87RoundingChangeNoBitAndStayInForce) {
  GTEST_SKIP() << "no x87 unit on this target";
}

TEST(FloatingPointState, UnmaskedX87ExceptionsAreNotLeftPending) {
  GTEST_SKIP() << "no x87 unit on this target";
}

#endif

}  // namespace
}  // namespace velunor
