// Exact decimal texts of binary numbers, for checking number reading against
// a reference that rounds nothing: plain schoolbook arithmetic on strings of
// decimal digits, slow and obviously right.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace velunor::testing {

// The digits without leading zeros ("0" for none).
inline std::string stripped(const std::string& s) {
  const std::size_t k = s.find_first_not_of('0');
  return k == std::string::npos ? "0" : s.substr(k);
}

// a x b, both decimal digit strings, schoolbook.
inline std::string times(const std::string& a, const std::string& b) {
  std::vector<int> cells(a.size() + b.size(), 0);
  for (std::size_t i = 0; i < a.size(); ++i)
    for (std::size_t j = 0; j < b.size(); ++j) cells[i + j + 1] += (a[i] - '0') * (b[j] - '0');
  for (std::size_t k = cells.size(); k-- > 1;) {
    cells[k - 1] += cells[k] / 10;
    cells[k] %= 10;
  }
  std::string product;
  for (const int c : cells) product.push_back(static_cast<char>('0' + c));
  return stripped(product);
}

// digits (most significant first) times factor, for a factor from 1 to 10.
inline std::string timesSmall(const std::string& digits, unsigned factor) {
  std::string product(digits.size(), '0');
  unsigned carry = 0;
  for (std::size_t k = digits.size(); k-- > 0;) {
    const unsigned d = static_cast<unsigned>(digits[k] - '0') * factor + carry;
    product[k] = static_cast<char>('0' + d % 10);
    carry = d / 10;
  }
  while (carry != 0) {
    product.insert(product.begin(), static_cast<char>('0' + carry % 10));
    carry /= 10;
  }
  return product;
}

// a - b for a >= b, both decimal digit strings; leading zeros are dropped.
inline std::string minus(const std::string& a, const std::string& b) {
  std::string difference = a;
  int borrow = 0;
  for (std::size_t k = 0; k < a.size(); ++k) {
    const std::size_t i = a.size() - 1 - k;
    int d = (a[i] - '0') - borrow - (k < b.size() ? b[b.size() - 1 - k] - '0' : 0);
    borrow = d < 0 ? 1 : 0;
    difference[i] = static_cast<char>('0' + d + 10 * borrow);
  }
  const std::size_t first = difference.find_first_not_of('0');
  return first == std::string::npos ? "0" : difference.substr(first);
}

inline std::string powerOfTwo(int exponent) {
  std::string digits = "1";
  for (int k = 0; k < exponent; ++k) digits = timesSmall(digits, 2);
  return digits;
}

// The exact value of m x 2^e as a decimal number: its digits and the count of
// them that stand after the decimal point (m x 2^-k = m x 5^k / 10^k).
struct ExactDecimal {
  std::string digits;
  int fractionDigits = 0;
};

inline ExactDecimal exactDecimal(std::uint64_t m, int e) {
  ExactDecimal exact{std::to_string(m), 0};
  for (int k = 0; k < e; ++k) exact.digits = timesSmall(exact.digits, 2);
  for (int k = 0; k < -e; ++k) exact.digits = timesSmall(exact.digits, 5);
  exact.fractionDigits = e < 0 ? -e : 0;
  return exact;
}

// The digits with a "." placed fractionDigits from the right: "12.5", "0.0625".
inline std::string withPoint(const std::string& digits, int fractionDigits) {
  const std::size_t f = static_cast<std::size_t>(fractionDigits);
  if (f == 0) return digits;
  if (f < digits.size())
    return digits.substr(0, digits.size() - f) + "." + digits.substr(digits.size() - f);
  return "0." + std::string(f - digits.size(), '0') + digits;
}

}  // namespace velunor::testing
