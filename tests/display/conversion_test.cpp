// The conversion of typed lines: what converts to which single, and which lines fail and how.
#include "display/conversion.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "display/entry.h"
#include "support/scratch_dir.h"

namespace vuk {
namespace {

using S = ConversionStatus;

std::uint32_t Bits(float f) {
  std::uint32_t b;
  std::memcpy(&b, &f, sizeof b);
  return b;
}

struct Case {
  std::string line;
  S status;
  float value;  // compared bit for bit when status is Ok (so -0 differs from +0)
};

void Check(const Case& c) {
  const Conversion got = ConvertLine(c.line);
  EXPECT_EQ(got.status, c.status) << "line \"" << c.line << "\"";
  if (c.status == S::Ok && got.status == S::Ok) {
    EXPECT_EQ(Bits(got.value), Bits(c.value))
        << "line \"" << c.line << "\" gave " << got.value << ", expected " << c.value;
  }
}

TEST(Conversion, DecimalNumbers) {
  const Case cases[] = {
      {"", S::Ok, 0.0f},
      {"   \t ", S::Ok, 0.0f},
      {"-", S::Ok, 0.0f},  // no digits at all: +0
      {".", S::Ok, 0.0f},
      {"-.", S::Ok, 0.0f},
      {"E5", S::Ok, 0.0f},
      {"-0", S::Ok, -0.0f},
      {"- 0.0", S::Ok, -0.0f},
      {"200", S::Ok, 200.0f},
      {"  +60  ", S::Ok, 60.0f},
      {"1 2", S::Ok, 12.0f},
      {"1\t2 . 5", S::Ok, 12.5f},
      {"-5", S::Ok, -5.0f},
      {".5", S::Ok, 0.5f},
      {"5.", S::Ok, 5.0f},
      {"1.5E2", S::Ok, 150.0f},
      {"1.5d2", S::Ok, 150.0f},
      {"1.5e+2", S::Ok, 150.0f},
      {"15D-1", S::Ok, 1.5f},
      {"1 E 2", S::Ok, 100.0f},
      {"7E", S::Ok, 7.0f},   // an exponent without digits is 0
      {"7e-", S::Ok, 7.0f},
      {"0.1", S::Ok, 0.1f},
      {"208.80614", S::Ok, 208.80614f},
      {"1E-40", S::Ok, 1e-40f},  // a denormal, without a report
      {"7.1E-46", S::Ok, FLT_TRUE_MIN},
      {"7E-46", S::Ok, 0.0f},
      {"-1E-99999", S::Ok, -0.0f},
      {"3.40282356E38", S::Ok, FLT_MAX},
      {"-3.4028235e38", S::Ok, -FLT_MAX},
      {"00000000000000000000000000000000000000000000000000000000000000000000000123", S::Ok,
       123.0f},
  };
  for (const Case& c : cases) Check(c);
}

TEST(Conversion, RoundsToTheNearestDoubleThenToSingle) {
  const float one = 1.0f, next = std::nextafter(1.0f, 2.0f);  // 1 and 1 + 2^-23
  const Case cases[] = {
      // 1 + 2^-24, halfway between two singles: to the even one.
      {"1.000000059604644775390625", S::Ok, one},
      // A little above that halfway point, but so little that the nearest double is the
      // halfway point itself: the two roundings give 1, not 1 + 2^-23.
      {"1.000000059604644776257986737988403547205962240695953369140625", S::Ok, one},
      {"1.0000000596046449974352299250313080847263336181640625", S::Ok, next},
      // 1 + 2^-24 + 2^-53 lies halfway between two doubles and goes to the even one,
      // 1 + 2^-24, so then to 1; the least bit more and the double is the upper one, which is
      // above the singles' halfway point. Only a correctly rounded reading tells them apart.
      {"1.00000005960464488641292746251565404236316680908203125", S::Ok, one},
      {"1.00000005960464488641292746251565404236316680908203125000001", S::Ok, next},
      // 2^53 + 1 is halfway between two doubles.
      {"9007199254740993", S::Ok, 9007199254740992.0f},
  };
  for (const Case& c : cases) Check(c);
}

TEST(Conversion, OverflowBeyondTheSingleRange) {
  const Case cases[] = {
      {"1E39", S::Overflow, 0},
      {"-1E39", S::Overflow, 0},
      {"3.40282357E38", S::Overflow, 0},  // the nearest single is no longer FLT_MAX
      {"1E99999", S::Overflow, 0},
      {"1E39!", S::Overflow, 0},
      {"1" + std::string(40, '0') + "&", S::Overflow, 0},
  };
  for (const Case& c : cases) Check(c);
}

TEST(Conversion, AnythingAfterTheNumberFailsWithoutMessage) {
  const Case cases[] = {
      {"12abc", S::NotANumber, 0}, {"1.2.3", S::NotANumber, 0}, {"1,2", S::NotANumber, 0},
      {"5-", S::NotANumber, 0},    {"--5", S::NotANumber, 0},   {"1E2E3", S::NotANumber, 0},
      {"1E2.5", S::NotANumber, 0}, {"abc", S::NotANumber, 0},   {"12 !", S::NotANumber, 0},
      {"12!!", S::NotANumber, 0},  {"12!x", S::NotANumber, 0},  {"\x01" "5", S::NotANumber, 0},
      {"5\x8A", S::NotANumber, 0}, {"1e39x", S::NotANumber, 0}, {std::string("1\0", 2), S::NotANumber, 0},
      {"inf", S::NotANumber, 0},   {"nan", S::NotANumber, 0},   {"0x10", S::NotANumber, 0},
      {"-&H10", S::NotANumber, 0},
  };
  for (const Case& c : cases) Check(c);
}

TEST(Conversion, TypeMarks) {
  const Case cases[] = {
      {"12!", S::Ok, 12.0f},
      {"1.5#", S::Ok, 1.5f},
      {"1 2!", S::Ok, 12.0f},
      {"12! ", S::Ok, 12.0f},
      {"1E3!", S::Ok, 1000.0f},
      {"-32768%", S::Ok, -32768.0f},
      {"32767%", S::Ok, 32767.0f},
      {"32768%", S::TypeMismatch, 0},
      {"-32769%", S::TypeMismatch, 0},
      {"99999999999999999999%", S::TypeMismatch, 0},
      {"-0%", S::Ok, 0.0f},  // a whole number has no -0
      {"1.%", S::TypeMismatch, 0},
      {"1.5%", S::TypeMismatch, 0},
      {"1E2%", S::TypeMismatch, 0},
      {"1E%", S::TypeMismatch, 0},  // written with an exponent, if an empty one
      {"1E39%", S::TypeMismatch, 0},
      {"100000&", S::Ok, 100000.0f},
      {"-7&", S::Ok, -7.0f},
      {"1.0&", S::TypeMismatch, 0},
      {"2D1&", S::TypeMismatch, 0},
      {"%", S::Ok, 0.0f},
  };
  for (const Case& c : cases) Check(c);
}

TEST(Conversion, HexadecimalAndOctalWholeNumbers) {
  const Case cases[] = {
      {"&H10", S::Ok, 16.0f},
      {"&hff", S::Ok, 255.0f},
      {"& H 7F FF", S::Ok, 32767.0f},
      {"&H8000", S::Ok, -32768.0f},
      {"&HFFFF", S::Ok, -1.0f},
      {"&H0000FFFF", S::Ok, -1.0f},  // leading zeros do not count
      {"&H10000", S::Overflow, 0},
      {"&HFFFFFFFFFFFFFFFFFFFF", S::Overflow, 0},
      {"&O17", S::Ok, 15.0f},
      {"&17", S::Ok, 15.0f},
      {"&o177777", S::Ok, -1.0f},
      {"&O77777", S::Ok, 32767.0f},
      {"&O200000", S::Overflow, 0},
      {"&H", S::Ok, 0.0f},
      {"&", S::Ok, 0.0f},
      {"&HFF%", S::Ok, 255.0f},
      {"&H1G", S::NotANumber, 0},
      {"&8", S::NotANumber, 0},
      {"&O19", S::NotANumber, 0},
      {"&H1.5", S::NotANumber, 0},
      {"&H10000x", S::NotANumber, 0},  // the line must be a number before its value counts
  };
  for (const Case& c : cases) Check(c);
}

// Selects a locale with a decimal comma for LC_NUMERIC: an installed one, or else one built
// with localedef into `scratch`. False if neither.
bool SelectCommaLocale(const ScratchDir& scratch) {
  for (const char* name : {"de_DE.UTF-8", "it_IT.UTF-8", "fr_FR.UTF-8"})
    if (std::setlocale(LC_NUMERIC, name) != nullptr) return true;
  const std::string build =
      "localedef -i it_IT -f UTF-8 '" + scratch.File("it_IT.UTF-8") + "' >/dev/null 2>&1";
  if (std::system(build.c_str()) != 0) return false;
  setenv("LOCPATH", scratch.path().c_str(), 1);
  return std::setlocale(LC_NUMERIC, "it_IT.UTF-8") != nullptr;
}

TEST(Conversion, ThePointIsAPointInEveryLocale) {
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  const std::string saved = previous ? previous : "C";
  const ScratchDir scratch;
  const bool comma = SelectCommaLocale(scratch);
  if (comma) {
    EXPECT_STREQ(std::localeconv()->decimal_point, ",");
    Check({"1.5", S::Ok, 1.5f});
    Check({"1,5", S::NotANumber, 0});
  }
  std::setlocale(LC_NUMERIC, saved.c_str());
  unsetenv("LOCPATH");
  if (!comma) GTEST_SKIP() << "no locale with a decimal comma could be found or built";
}

TEST(Conversion, LongLines) {
  // The longest line the editor lets through still converts; the number is read from a
  // copy, so a line that is not NUL-terminated is read no further than its end.
  Check({std::string(kMaxLineLength - 1, '0') + "7", S::Ok, 7.0f});
  Check({std::string(kMaxLineLength + 1, '0'), S::NotANumber, 0});
  const std::string digits = "123456789";
  EXPECT_EQ(ConvertLine(std::string_view(digits).substr(0, 3)).value, 123.0f);
}

}  // namespace
}  // namespace vuk
