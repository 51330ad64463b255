// The number format: the table of shown numbers, halves at the seventh digit (rounded away
// from zero, never to even), the carry into a new power of ten and the ends of the range.
#include "display/number_format.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

namespace vuk {
namespace {

struct Case {
  float value;
  const char* text;
};

void CheckAll(const Case* begin, const Case* end) {
  for (const Case* c = begin; c != end; ++c)
    EXPECT_EQ(FormatNumber(c->value), c->text) << "value " << static_cast<double>(c->value);
}

TEST(NumberFormat, TheShownExamples) {
  const Case cases[] = {
      {208.80614f, " 208.8061"},      {203.0f, " 203"},
      {-5.0f, "-5"},                  {0.0f, " 0"},
      {0.5f, " .5"},                  {0.0123f, " .0123"},
      {0.0000001f, " .0000001"},      {0.00000015f, " 1.5E-07"},
      {0.01234567f, " 1.234567E-02"}, {1234567.0f, " 1234567"},
      {10000000.0f, " 1E+07"},        {12345678.0f, " 1.234568E+07"},
      {-0.001f, "-.001"},
  };
  CheckAll(std::begin(cases), std::end(cases));
}

// The values are exact in a single, so the eighth digit is a true half: rounding to even
// would give the lower neighbour in the cases marked "even".
TEST(NumberFormat, HalvesRoundAwayFromZero) {
  const Case cases[] = {
      {1234567.5f, " 1234568"},
      {1234566.5f, " 1234567"},       // even
      {-1234566.5f, "-1234567"},      // even, and away from zero on the negative side
      {12345665.0f, " 1.234567E+07"},  // even
      {12345675.0f, " 1.234568E+07"},
      {1.0078125f, " 1.007813"},      // even
      {0.11328125f, " .1132813"},     // even
      {9999999.5f, " 1E+07"},         // not a single: it is stored as 10000000
      {9999999.0f, " 9999999"},
  };
  CheckAll(std::begin(cases), std::end(cases));
}

// Seven nines rounded up carry into the next power of ten, which may change the form.
TEST(NumberFormat, CarryIntoTheNextPowerOfTen) {
  const Case cases[] = {
      {0.01f, " .01"},                    // exactly .00999999977648258209228515625
      {99999997952.0f, " 1E+11"},         // 99999997952 exactly
      {9.999999974752427e-07f, " .000001"},  // 9.999999E-07 would be the E form
      {-0.01f, "-.01"},
  };
  CheckAll(std::begin(cases), std::end(cases));
}

TEST(NumberFormat, FixedOrExponentForm) {
  const Case cases[] = {
      {100.0f, " 100"},               {1000000.0f, " 1000000"},
      {0.1234567f, " .1234567"},      {0.03125f, " .03125"},
      {123456.7f, " 123456.7"},       {0.00000001f, " 1E-08"},
      {0.000001234567f, " 1.234567E-06"}, {1.5f, " 1.5"},
      {-12345678.0f, "-1.234568E+07"}, {3.0e20f, " 3E+20"},
  };
  CheckAll(std::begin(cases), std::end(cases));
}

TEST(NumberFormat, TheEndsOfTheRange) {
  const Case cases[] = {
      {-0.0f, " 0"},
      {FLT_MAX, " 3.402823E+38"},
      {-FLT_MAX, "-3.402823E+38"},
      {FLT_MIN, " 1.175494E-38"},
      {std::nextafter(0.0f, 1.0f), " 1.401298E-45"},  // the smallest denormal
      {std::nextafter(FLT_MIN, 0.0f), " 1.175494E-38"},  // the largest denormal
  };
  CheckAll(std::begin(cases), std::end(cases));
}

}  // namespace
}  // namespace vuk
