#include "core/big_integer.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace velunor::exact {

void trim(Big& a) {
  while (!a.empty() && a.back() == 0) a.pop_back();
}

Big fromSmall(std::uint64_t value) {
  Big a;
  for (; value != 0; value >>= 32) a.push_back(static_cast<std::uint32_t>(value));
  return a;
}

void multiplyAdd(Big& a, std::uint32_t factor, std::uint32_t addend) {
  std::uint64_t carry = addend;
  for (std::uint32_t& limb : a) {
    const std::uint64_t product = std::uint64_t{limb} * factor + carry;
    limb = static_cast<std::uint32_t>(product);
    carry = product >> 32;
  }
  if (carry != 0) a.push_back(static_cast<std::uint32_t>(carry));
  trim(a);
}

Big multiply(const Big& a, const Big& b) {
  if (a.empty() || b.empty()) return {};
  Big product(a.size() + b.size(), 0);
  for (std::size_t i = 0; i < a.size(); ++i) {
    std::uint64_t carry = 0;
    for (std::size_t j = 0; j < b.size(); ++j) {
      const std::uint64_t t = std::uint64_t{a[i]} * b[j] + product[i + j] + carry;
      product[i + j] = static_cast<std::uint32_t>(t);
      carry = t >> 32;
    }
    product[i + b.size()] = static_cast<std::uint32_t>(carry);
  }
  trim(product);
  return product;
}

// Nine digits a step.
Big powerOfTen(long n) {
  Big a{1};
  for (; n >= 9; n -= 9) multiplyAdd(a, 1000000000, 0);
  static constexpr std::array<std::uint32_t, 9> kSmall{1,      10,      100,      1000,     10000,
                                                       100000, 1000000, 10000000, 100000000};
  multiplyAdd(a, kSmall[static_cast<std::size_t>(n)], 0);
  return a;
}

void appendDigits(Big& a, std::string_view digits) {
  std::size_t k = 0;
  for (; k + 9 <= digits.size(); k += 9) {
    std::uint32_t chunk = 0;
    for (std::size_t j = k; j < k + 9; ++j) chunk = chunk * 10 + static_cast<std::uint32_t>(digits[j] - '0');
    multiplyAdd(a, 1000000000, chunk);
  }
  for (; k < digits.size(); ++k) multiplyAdd(a, 10, static_cast<std::uint32_t>(digits[k] - '0'));
}

long bitLength(const Big& a) {
  if (a.empty()) return 0;
  long top = 0;
  for (std::uint32_t v = a.back(); v != 0; v >>= 1) ++top;
  return static_cast<long>(a.size() - 1) * 32 + top;
}

Big shiftedLeft(const Big& a, long bits) {
  if (a.empty()) return {};
  const auto limbs = static_cast<std::size_t>(bits / 32);
  const int rest = static_cast<int>(bits % 32);
  Big b(limbs, 0);
  std::uint32_t carry = 0;
  for (const std::uint32_t limb : a) {
    b.push_back(rest == 0 ? limb : (limb << rest) | carry);
    carry = rest == 0 ? 0 : limb >> (32 - rest);
  }
  if (carry != 0) b.push_back(carry);
  return b;
}

void shiftRightOne(Big& a) {
  for (std::size_t k = 0; k < a.size(); ++k) {
    a[k] = (a[k] >> 1) | (k + 1 < a.size() ? a[k + 1] << 31 : 0);
  }
  trim(a);
}

int compare(const Big& a, const Big& b) {
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  for (std::size_t k = a.size(); k-- > 0;) {
    if (a[k] != b[k]) return a[k] < b[k] ? -1 : 1;
  }
  return 0;
}

void subtract(Big& a, const Big& b) {
  std::int64_t borrow = 0;
  for (std::size_t k = 0; k < a.size(); ++k) {
    std::int64_t d = std::int64_t{a[k]} - borrow - (k < b.size() ? std::int64_t{b[k]} : 0);
    borrow = d < 0 ? 1 : 0;
    a[k] = static_cast<std::uint32_t>(d + (borrow << 32));
  }
  trim(a);
}

Big subtracted(Big a, const Big& b) {
  subtract(a, b);
  return a;
}

Big add(const Big& a, const Big& b) {
  Big sum(std::max(a.size(), b.size()) + 1, 0);
  std::uint64_t carry = 0;
  for (std::size_t k = 0; k < sum.size(); ++k) {
    carry += (k < a.size() ? a[k] : 0) + std::uint64_t{k < b.size() ? b[k] : 0};
    sum[k] = static_cast<std::uint32_t>(carry);
    carry >>= 32;
  }
  trim(sum);
  return sum;
}


Signed addSigned(const Signed& a, const Signed& b) {
  if (a.negative == b.negative) return {add(a.magnitude, b.magnitude), a.negative};
  if (compare(a.magnitude, b.magnitude) >= 0) {
    Signed d{a.magnitude, a.negative};
    subtract(d.magnitude, b.magnitude);
    return d;
  }
  Signed d{b.magnitude, b.negative};
  subtract(d.magnitude, a.magnitude);
  return d;
}

std::uint64_t divide(Big n, const Big& d, Big& remainder) {
  std::uint64_t q = 0;
  const long k = bitLength(n) - bitLength(d);
  if (k >= 0) {
    Big shifted = shiftedLeft(d, k);
    for (long bit = k; bit >= 0; --bit) {
      if (compare(n, shifted) >= 0) {
        subtract(n, shifted);
        q |= std::uint64_t{1} << bit;
      }
      shiftRightOne(shifted);
    }
  }
  remainder = std::move(n);
  return q;
}

int againstHalf(const Big& remainder, const Big& divisor) {
  return compare(shiftedLeft(remainder, 1), divisor);
}

Big powerOfTwo(long n) {
  return shiftedLeft(Big{1}, n);
}

// Nine digits at a time from the lowest, by division by 10^9.
std::string decimalText(Big a) {
  std::string digits;
  while (!a.empty()) {
    std::uint64_t rest = 0;
    for (std::size_t k = a.size(); k-- > 0;) {
      const std::uint64_t part = (rest << 32) | a[k];
      a[k] = static_cast<std::uint32_t>(part / 1000000000);
      rest = part % 1000000000;
    }
    trim(a);
    std::string chunk = std::to_string(rest);
    if (!a.empty()) chunk.insert(0, 9 - chunk.size(), '0');
    digits.insert(0, chunk);
  }
  return digits.empty() ? std::string("0") : digits;
}

}  // namespace velunor::exact
