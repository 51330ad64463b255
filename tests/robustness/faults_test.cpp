// Faults the fuzzers found, each kept with the input that showed it: what the program now
// does with that input, through the service that failed and through the whole entry.
#include <gtest/gtest.h>

#include <string>

#include "display/conversion.h"
#include "display/entry.h"
#include "display/text.h"
#include "support/fake_host.h"

namespace vuk {
namespace {

// Exponents with many digits. Reading them never advanced once the number's text was full,
// so a line longer than the editor lets through ("1E+ " and 283 digits) made the conversion
// loop for ever; and the sign that the number's text added to an exponent typed without one
// made a full line ("1E" and 253 digits) one character too long: "Redo from start", not 1.
TEST(HostileFaults, AnExponentThatFillsTheLineConverts) {
  const struct {
    std::string line;
    ConversionStatus status;
    float value;
  } cases[] = {
      {"1E" + std::string(253, '0'), ConversionStatus::Ok, 1},
      {"1E-" + std::string(251, '0') + "1", ConversionStatus::Ok, 0.1f},
      {"E" + std::string(254, '7'), ConversionStatus::Ok, 0},  // no digits before the E
      {"2D" + std::string(252, '0') + "%", ConversionStatus::TypeMismatch, 0},
      {"1E+ " + std::string(283, '1'), ConversionStatus::NotANumber, 0},  // longer than a line
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line.substr(0, 8) + "... (" + std::to_string(c.line.size()) + ")");
    const Conversion conversion = ConvertLine(c.line);
    EXPECT_EQ(conversion.status, c.status);
    EXPECT_EQ(conversion.value, c.value);
  }
}

TEST(HostileFaults, AFullLineWithAnExponentIsTakenByTheEntry) {
  FakeHost host;
  BindDisplay(host);
  SetScreenMode(12);
  host.Type("1E" + std::string(253, '0') + "\n");
  EXPECT_EQ(InputNumber("YA0 <100,200> ="), Single(1));
  EXPECT_EQ(host.beeps, 0);
}

}  // namespace
}  // namespace vuk
