// The ends of the program: EndProgram, and StopWithError with its report, key wait and the
// location of the failing statement.
#include "display/termination.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "display/page.h"
#include "display/text.h"
#include "support/end_of.h"
#include "support/fake_host.h"
#include "support/page_text.h"

namespace vuk {
namespace {

class TerminationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BindDisplay(host);
    SetScreenMode(12);
  }
  std::string Row(int row) const { return RowText(TheDisplay().page, row); }

  // Runs StopWithError and gives back how the program ended (see EndOf).
  static std::string Stop(const char* message, Where where = Where("demo/parameters.cpp", 42)) {
    return EndOf([&] { StopWithError(message, where); });
  }

  FakeHost host;
};

std::string AddressText(Where where) {
  const ErrorAddress a = AddressOf(where);
  char text[16];
  std::snprintf(text, sizeof text, "%04X:%04X", a.segment, a.offset);
  return text;
}

TEST_F(TerminationTest, EndProgramEndsNormallyAndWaitsForNothing) {
  EXPECT_EQ(EndOf(EndProgram), "(normal end)");
  EXPECT_EQ(host.singleKeyWaits, 0);
  EXPECT_EQ(host.pauses, 0);
}

TEST_F(TerminationTest, TheReportBelowTheCursor) {
  Locate(6, 1);
  const Where where("demo/parameters.cpp", 42);
  host.Type("x");
  std::string atWait[4];
  host.atSingleKeyWait = [&] {
    for (int r = 0; r < 4; ++r) atWait[r] = Row(6 + r);
  };
  EXPECT_EQ(Stop("Division by zero", where), "Division by zero");
  EXPECT_EQ(atWait[0], "");
  EXPECT_EQ(atWait[1], "Division by zero in module VUK      at address " + AddressText(where));
  EXPECT_EQ(atWait[2], "");
  EXPECT_EQ(atWait[3], "Hit any key to return to system");
  EXPECT_EQ(host.singleKeyWaits, 1);
  EXPECT_TRUE(host.keys.empty());
  EXPECT_EQ(TheDisplay().row, 10);  // the new line after the key
  EXPECT_EQ(TheDisplay().column, 1);
}

TEST_F(TerminationTest, KeysTypedAheadAreDiscardedAfterThePause) {
  host.typedAhead = {Key{'a', 0}, Key{0, 77}};
  host.Type("x");
  int pausesAtWait = -1;
  host.atSingleKeyWait = [&] {
    pausesAtWait = host.pauses;
    EXPECT_TRUE(host.typedAhead.empty());
  };
  EXPECT_EQ(Stop("Overflow"), "Overflow");
  EXPECT_EQ(pausesAtWait, 1);
  EXPECT_TRUE(host.keys.empty()) << "the awaited key is the one pressed after the stop";
}

TEST_F(TerminationTest, TheReportIsInTheCurrentColour) {
  SetColour(4);
  Locate(6, 1);
  host.Type("x");
  Stop("Overflow");
  EXPECT_EQ(CellColour(TheDisplay().page, 7, 1), 4);
  EXPECT_EQ(CellColour(TheDisplay().page, 9, 1), 4);
}

TEST_F(TerminationTest, AtTheBottomTheReportScrolls) {
  Locate(29, 1);
  PrintText("last");
  host.Type("x");
  Stop("Overflow");
  // Four new lines from row 29: "last" went up four rows.
  EXPECT_EQ(Row(25), "last");
  EXPECT_EQ(Row(26).substr(0, 12), "Overflow in ");
  EXPECT_EQ(Row(28), "Hit any key to return to system");
  EXPECT_EQ(Row(29), "");
}

TEST_F(TerminationTest, AKeyWaitThatCannotBeMetEndsTheRunItsOwnWay) {
  EXPECT_EQ(Stop("Overflow", Where()), "(keys ran out)");
  EXPECT_EQ(Row(4), "Hit any key to return to system");
}

// A host on which the window is closed at the key wait: that wait ends the program normally.
class ClosedAtTheKeyWait : public FakeHost {
 public:
  Key WaitKey(KeyWait) override { throw ProgramEnd{EndKind::Normal, {}}; }
};

TEST(TerminationClosed, AWindowClosedAtTheReportsKeyWaitStillEndsAsTheErrorStop) {
  ClosedAtTheKeyWait host;
  BindDisplay(host);
  SetScreenMode(12);
  EXPECT_EQ(EndOf([] { StopWithError("Division by zero", Where()); }), "Division by zero");
}

TEST(ErrorAddress, NamesTheStatement) {
  const Where here("demo/ellipsograph.cpp", 120);
  EXPECT_EQ(AddressText(here), AddressText(Where("demo/ellipsograph.cpp", 120)));
  // The directories the program was built in do not count.
  EXPECT_EQ(AddressText(here), AddressText(Where("/somewhere/else/demo/ellipsograph.cpp", 120)));
  EXPECT_EQ(AddressText(here), AddressText(Where("ellipsograph.cpp", 120)));
  EXPECT_NE(AddressText(here), AddressText(Where("demo/ellipsograph.cpp", 121)));
  EXPECT_NE(AddressText(here), AddressText(Where("demo/moving_centrode.cpp", 120)));
  EXPECT_NE(AddressText(Where("a.cpp", 1)), AddressText(Where("b.cpp", 1)));
  // Two groups of four upper-case hexadecimal digits.
  for (const Where& w : {here, Where("x.cpp", 0xABCD), Where("", 7), Where(nullptr, 7)}) {
    const std::string text = AddressText(w);
    ASSERT_EQ(text.size(), 9u) << text;
    for (std::size_t i = 0; i < text.size(); ++i) {
      const char c = text[i];
      if (i == 4) EXPECT_EQ(c, ':') << text;
      else EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')) << text;
    }
  }
}

}  // namespace
}  // namespace vuk
