// Works from the exact decimal value of the single, so that rounding to 7 digits never
// rounds twice.
#include "display/number_format.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace vuk {
namespace {

constexpr int kSignificantDigits = 7;

// A whole number as decimal digits, least significant first.
class Decimal {
 public:
  explicit Decimal(std::uint32_t n) {
    do {
      digits_.push_back(static_cast<std::uint8_t>(n % 10));
      n /= 10;
    } while (n != 0);
  }
  void MultiplyBy(unsigned factor) {
    unsigned carry = 0;
    for (std::uint8_t& d : digits_) {
      const unsigned p = d * factor + carry;
      d = static_cast<std::uint8_t>(p % 10);
      carry = p / 10;
    }
    for (; carry != 0; carry /= 10) digits_.push_back(static_cast<std::uint8_t>(carry % 10));
  }
  // The digits, most significant first.
  std::string Text() const {
    std::string text;
    for (auto it = digits_.rbegin(); it != digits_.rend(); ++it) text += static_cast<char>('0' + *it);
    return text;
  }

 private:
  std::vector<std::uint8_t> digits_;
};

// A magnitude as digits × 10^exponent, the digits without trailing zeros.
struct Rounded {
  std::string digits;
  int exponent;  // the power of ten of the last digit
};

// The exact value of a finite, non-zero |value|: m · 2^q = m · 5^-q · 10^q for q < 0, so its
// decimal digits come from whole-number arithmetic alone, with no rounding on the way.
Rounded ExactDecimal(float value) {
  std::uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  const int biased = static_cast<int>((bits >> 23) & 0xFFu);
  const std::uint32_t fraction = bits & 0x7FFFFFu;
  const std::uint32_t m = biased == 0 ? fraction : (fraction | 0x800000u);  // denormal or not
  const int q = (biased == 0 ? 1 : biased) - 150;
  Decimal d(m);
  for (int i = 0; i < (q < 0 ? -q : q); ++i) d.MultiplyBy(q < 0 ? 5 : 2);
  return {d.Text(), q < 0 ? q : 0};
}

// To 7 significant digits, a half (or more) of the last kept digit rounding the magnitude up.
Rounded RoundToSignificant(Rounded r) {
  const int excess = static_cast<int>(r.digits.size()) - kSignificantDigits;
  if (excess > 0) {
    const bool up = r.digits[kSignificantDigits] >= '5';
    r.digits.resize(kSignificantDigits);
    r.exponent += excess;
    if (up) {
      int i = kSignificantDigits - 1;
      for (; i >= 0 && r.digits[i] == '9'; --i) r.digits[i] = '0';
      if (i >= 0) {
        ++r.digits[i];
      } else {  // 9999999 rounded up: 1000000 one power higher
        r.digits.insert(r.digits.begin(), '1');
        r.digits.pop_back();
        ++r.exponent;
      }
    }
  }
  while (r.digits.size() > 1 && r.digits.back() == '0') {
    r.digits.pop_back();
    ++r.exponent;
  }
  return r;
}

std::string Layout(const Rounded& r) {
  const int n = static_cast<int>(r.digits.size()), e = r.exponent, k = n + e;
  if (e >= -kSignificantDigits && e <= kSignificantDigits && k <= kSignificantDigits) {
    if (k >= n) return r.digits + std::string(static_cast<std::size_t>(k - n), '0');
    if (k > 0) return r.digits.substr(0, k) + '.' + r.digits.substr(k);
    return '.' + std::string(static_cast<std::size_t>(-k), '0') + r.digits;
  }
  std::string text(1, r.digits[0]);
  if (n > 1) text += '.' + r.digits.substr(1);
  const int power = e + n - 1;
  const int magnitude = power < 0 ? -power : power;
  text += power < 0 ? "E-" : "E+";
  if (magnitude < 10) text += '0';
  return text + std::to_string(magnitude);
}

}  // namespace

std::string FormatNumber(float value) {
  if (value == 0) return " 0";  // either sign
  const std::string sign = std::signbit(value) ? "-" : " ";
  return sign + Layout(RoundToSignificant(ExactDecimal(value)));
}

}  // namespace vuk
