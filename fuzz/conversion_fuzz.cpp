// Fuzzes the conversion of an entry line: any bytes, read without looking past the line, give
// a finite single or a stated failure; a number printed by FormatNumber converts back within
// the seven digits printed.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "display/conversion.h"
#include "display/number_format.h"

namespace {

using vuk::Conversion;
using vuk::ConversionStatus;
using vuk::ConvertLine;

[[noreturn]] void Fail(const char* what, std::string_view line) {
  std::fprintf(stderr, "conversion fuzz: %s for the line \"%.*s\"\n", what,
               static_cast<int>(line.size()), line.data());
  std::abort();
}

void CheckLine(const std::uint8_t* data, std::size_t size) {
  // The line in a buffer of exactly its size: a read past its end is an ASan report.
  const auto copy = std::make_unique<char[]>(size == 0 ? 1 : size);
  if (size != 0) std::memcpy(copy.get(), data, size);
  const std::string_view line(copy.get(), size);
  const Conversion c = ConvertLine(line);
  switch (c.status) {
    case ConversionStatus::Ok:
      if (!std::isfinite(c.value)) Fail("a value that is not finite", line);
      break;
    case ConversionStatus::NotANumber:
    case ConversionStatus::Overflow:
    case ConversionStatus::TypeMismatch:
      break;
    default:
      Fail("a status that is none of the four", line);
  }
}

// The unit of the seventh significant digit of |v| as printed: the last digit the number
// format keeps.
long double SeventhDigitUnit(float v) {
  const std::string e = [&] {
    char text[64];
    std::snprintf(text, sizeof text, "%.6e", static_cast<double>(std::fabs(v)));
    return std::string(text);
  }();
  const int exponent = std::atoi(e.c_str() + e.find('e') + 1);
  return std::pow(10.0L, exponent - 6);
}

// A finite single printed and typed back: the text converts, and to a value no further from
// the single than half the last printed digit (the print's rounding) and half a step of the
// single near the value (the conversion's rounding).
void CheckRoundTrip(const std::uint8_t* data) {
  float v;
  std::memcpy(&v, data, sizeof v);
  if (!std::isfinite(v)) return;
  const std::string text = vuk::FormatNumber(v);
  const Conversion back = ConvertLine(text);
  if (back.status != ConversionStatus::Ok) Fail("a printed number that does not convert", text);
  // The printed text is read through a double, which adds an error of about 1E-16 of it.
  const long double print =
      SeventhDigitUnit(v) / 2 + std::fabs(static_cast<long double>(v)) * 1e-15L;
  // Next to a power of two the singles are twice as far apart on one side.
  const long double step = std::max(std::fabs(std::nextafter(back.value, INFINITY) - back.value),
                                    std::fabs(std::nextafter(back.value, -INFINITY) - back.value));
  const long double error = std::fabs(static_cast<long double>(back.value) - v);
  if (error > print + step / 2) Fail("a printed number that converts too far from its single", text);
  if (std::signbit(back.value) != std::signbit(v) && v != 0)
    Fail("a printed number that converts with the other sign", text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CheckLine(data, size);
  if (size >= sizeof(float)) CheckRoundTrip(data);
  return 0;
}
