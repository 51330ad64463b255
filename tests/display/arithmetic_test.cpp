// The checked arithmetic: rounding to single, the faults and where they are reported.
#include "display/arithmetic.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "display/host.h"
#include "support/end_of.h"
#include "support/fake_host.h"

namespace vuk {
namespace {

// The error stop shows its report and waits for a key: it needs a host.
class Stops : public ::testing::Test {
 protected:
  void SetUp() override {
    host.Type(std::string(16, 'x'));  // a key for each error stop of a test
    BindDisplay(host);
  }
  FakeHost host;
};

TEST_F(Stops, FaultsReachTheStoreWithTheirMessage) {
  const Single zero = 0, sixty = 60, big = Single::Of(FLT_MAX);
  struct Case {
    const char* what;
    Ext expression;
    const char* message;
  } cases[] = {
      {"60 / 0", ATN(sixty / zero), "Division by zero"},
      {"0 / 0", ATN(zero / zero), "Overflow"},
      {"too large for a single", big * 2, "Overflow"},
      {"square root of a negative", SQR(zero - sixty), "Illegal function call"},
      {"cosine of 2^63", COS(Ext(9.3e18)), "Illegal function call"},
      {"fault carried through", (sixty / zero) + 1, "Division by zero"},
      {"fine", sixty / 3, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(EndOf([&] { Round(c.expression); }), c.message) << c.what;
}

TEST(Arithmetic, ExpressionsAreExtendedAndRoundedOnce) {
  // 16777216 + 1 - 16777216 is 1 in extended precision, 0 in single steps.
  const Single a = 16777216, one = 1;
  Single r;
  Let(r) = a + one - a;
  EXPECT_EQ(r, Single(1));
  // The program's pi is the single with bits 40490F08.
  const Single pg = 3.1415424;
  const float f = pg.value();
  std::uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  EXPECT_EQ(bits, 0x40490F08u);
}

TEST_F(Stops, SubscriptsRoundHalfToEvenWithin16Bits) {
  EXPECT_EQ(Index16(Single(2.5)), 2);
  EXPECT_EQ(Index16(Single(3.5)), 4);
  EXPECT_EQ(Index16(Single(32767)), 32767);
  EXPECT_THROW(Index16(Single(32768)), ProgramEnd);
  EXPECT_THROW(Index16(Single(-32769)), ProgramEnd);
}

// Clear empties every entry written, the first and the last included, again after the store
// has been cleared and written once more, less far, and in a copy of a store written further.
TEST(SingleArray, ClearEmptiesEveryEntryWritten) {
  SingleArray<8> store;
  const auto expectEmpty = [](const SingleArray<8>& s, const char* when) {
    for (int i = 0; i < 8; ++i) EXPECT_EQ(s.at(i), Single()) << when << ", entry " << i;
  };
  for (const int i : {0, 7, 3}) store(Single(i)) = Single(i + 1);
  store.Clear();
  expectEmpty(store, "after the first clear");
  store(Single(5)) = Single(-1);
  store(Single(2)) = Single(4);
  store.Clear();
  expectEmpty(store, "after the second clear");
  store(Single(6)) = Single(2);
  SingleArray<8> copied(store), assigned;
  assigned = store;
  copied.Clear();
  assigned.Clear();
  expectEmpty(copied, "a copy cleared");
  expectEmpty(assigned, "an assigned store cleared");
}

TEST(FaultMessage, NamesEachFaultAndNothingForNone) {
  struct Case {
    Fault fault;
    const char* message;
  };
  const Case cases[] = {{Fault::None, ""},
                        {Fault::DivisionByZero, "Division by zero"},
                        {Fault::Overflow, "Overflow"},
                        {Fault::IllegalFunctionCall, "Illegal function call"}};
  for (const Case& c : cases) EXPECT_STREQ(FaultMessage(c.fault), c.message);
}

// SIN and COS keep the pairs of the last few angles: whatever the order in which angles come
// back, each value has the bits of sinl and cosl of its angle, a zero's sign included.
TEST(Arithmetic, SinAndCosGiveTheLibraryBitsForRepeatedAngles) {
  const auto same = [](long double a, long double b) { return std::memcmp(&a, &b, 10) == 0; };
  std::mt19937 random(11);
  std::uniform_real_distribution<double> angle(-20, 20);
  std::vector<long double> angles = {0.0L, -0.0L, 1e-4000L, -1e-4000L, 1e18L, NAN};
  for (int k = 0; k < 40; ++k) angles.push_back(angle(random) + angle(random) * 1e-12L);
  for (int k = 0; k < 20000; ++k) {
    // Mostly a few angles again, in any order, as the positions of a sweep take them.
    const std::size_t pick = random() % 4 == 0 ? random() % angles.size() : random() % 5;
    const long double a = angles[pick];
    const bool sine = random() % 2 == 0;
    const Ext value = sine ? SIN(Ext::Raw(a)) : COS(Ext::Raw(a));
    const long double expected = sine ? sinl(a) : cosl(a);
    ASSERT_TRUE(same(value.v, expected) || (std::isnan(value.v) && std::isnan(expected)))
        << (sine ? "SIN " : "COS ") << static_cast<double>(a);
    ASSERT_EQ(value.fault, Fault::None);
  }
  EXPECT_TRUE(std::signbit(SIN(Ext::Raw(-0.0L)).v));
  EXPECT_FALSE(std::signbit(SIN(Ext::Raw(0.0L)).v));
}

}  // namespace
}  // namespace vuk
