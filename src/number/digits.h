// Digit routines the 15-digit writer and the shortest writer share: powers of
// ten, eight digits as text in one word, and whole words of text stored at once.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace velunor::digit_text {

// 10^0 to 10^19, every power that fits 64 bits.
inline constexpr std::array<std::uint64_t, 20> kPowersOfTen = [] {
  std::array<std::uint64_t, 20> powers{};
  powers[0] = 1;
  for (std::size_t k = 1; k < powers.size(); ++k) powers[k] = powers[k - 1] * 10;
  return powers;
}();

// The eight digits of a number below 10^8 as text in one word, the first
// digit in the lowest byte, all eight at once: no division, no table.
inline std::uint64_t eightDigitText(std::uint32_t value) {
  // 1. Two halves of four digits, the first in the low 32 bits.
  std::uint64_t v = (value / 10000) | (static_cast<std::uint64_t>(value % 10000) << 32);
  // 2. Each half into two quarters of 16 bits: y / 100 is y x 5243 / 2^19
  //    for y below 10^4, and no product reaches the next half.
  const std::uint64_t hundreds = ((v * 5243) >> 19) & 0x0000007F0000007Fu;
  v = hundreds | ((v - hundreds * 100) << 16);
  // 3. Each quarter into two digits of 8 bits: z / 10 is z x 103 / 2^10 for
  //    z below 100.
  const std::uint64_t tens = ((v * 103) >> 10) & 0x000F000F000F000Fu;
  v = tens | ((v - tens * 10) << 8);
  return v + 0x3030303030303030u;
}

// Writes the eight characters of `text` (the first in the lowest byte) at
// `out`.
inline void storeText(char* out, std::uint64_t text) {
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(out, &text, sizeof text);
  } else {
    for (int k = 0; k < 8; ++k) out[k] = static_cast<char>(text >> (8 * k));
  }
}

#ifdef __SIZEOF_INT128__
__extension__ typedef unsigned __int128 Uint128;

// Writes the sixteen characters of `text` (the first in the lowest byte) at
// `out`.
inline void storeText(char* out, Uint128 text) {
  storeText(out, static_cast<std::uint64_t>(text));
  storeText(out + 8, static_cast<std::uint64_t>(text >> 64));
}
#endif

}  // namespace velunor::digit_text
