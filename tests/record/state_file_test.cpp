// Tests of the state file: valid JSON, every single read back exactly, the stores cut at
// their counts, LASTKEY's bytes, the beeps and the end of the run.
#include "platform/record/state_file.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "demo/state.h"
#include "support/json_read.h"
#include "support/run_vuk.h"

namespace vuk {
namespace {

// The variables that StateJson reads are globals shared by the whole test program, so they are
// reset on both sides of each test and no value leaks into the next. A test sets some of them,
// passes an end to Read and looks up members of the parsed object.
class StateFile : public ::testing::Test {
 protected:
  void SetUp() override { ResetSharedState(); }
  void TearDown() override { ResetSharedState(); }

  // ADD_FAILURE is used because gtest's ASSERT macros return without a value and cannot stand in a
  // function that returns one. The test goes on with an empty JsonValue.
  static JsonValue Read(const ProgramEnd& end, int beeps = 0) {
    const std::string text = StateJson(end, beeps);
    std::optional<JsonValue> json = ParseJson(text);
    if (!json || json->kind != JsonValue::Object) {
      ADD_FAILURE() << "not a JSON object:\n" << text;
      return {};
    }
    return *json;
  }

  // Comparing bits tells -0.0f from 0.0f, which == takes as equal.
  static std::uint32_t Bits(float f) {
    std::uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
  }
};

TEST_F(StateFile, EverySingleReadsBackExactly) {
  const float values[] = {
      3.1415424f,     0.1f,     -0.0f,         1e-45f /* smallest denormal */,
      FLT_MIN,        FLT_MAX,  -FLT_MAX,      1.0f / 3.0f,
      16777215.0f,    1e10f,    -2.5e-38f,     123456.789f,
      0.0f,           7.0f,     -1.17549421e-38f /* largest denormal */,
  };
  constexpr std::size_t kValues = sizeof values / sizeof values[0];
  std::size_t k = 0;
  // The values are dealt out in turn, starting again from the first when there are more variables
  // than values.
  for (const NamedSingle& s : kSharedSingles) *s.variable = Single::Of(values[k++ % kValues]);
  // Set after the loop, because these two decide how many store entries are written and must not
  // keep a value such as FLT_MAX.
  N1 = Single::Of(2.0f), N2 = Single::Of(1.0f);

  const JsonValue json = Read(ProgramEnd{});
  for (const NamedSingle& s : kSharedSingles) {
    const JsonValue* v = json.Member(s.name);
    ASSERT_NE(v, nullptr) << s.name;
    ASSERT_EQ(v->kind, JsonValue::Number) << s.name;
    // Parsed straight to float: going through double would round twice and could change the last
    // bit.
    const float back = std::strtof(v->number.c_str(), nullptr);
    EXPECT_EQ(Bits(back), Bits(s.variable->value())) << s.name << " written as " << v->number;
  }
}

TEST_F(StateFile, StoresRunFromZeroToTheirNearestWholeCount) {
  const struct {
    float count;
    std::size_t entries;
  } cases[] = {
      {0.0f, 1}, {3.0f, 4}, {2.6f, 4}, {2.4f, 3}, {-5.0f, 1}, {40000.0f, kStoreSize},
  };
  for (const auto& c : cases) {
    // SetUp runs once per test, not once per case.
    ResetSharedState();
    N1 = Single::Of(c.count);
    N2 = Single::Of(3.0f);
    for (int i = 0; i < 5; ++i) X1(Single(i)) = Single(100 + i), Y1(Single(i)) = Single(-i);
    const JsonValue json = Read(ProgramEnd{});
    for (const char* name : {"X1", "Y1"}) {
      const JsonValue* store = json.Member(name);
      ASSERT_NE(store, nullptr);
      ASSERT_EQ(store->kind, JsonValue::Array);
      EXPECT_EQ(store->items.size(), c.entries) << name << " for N1 = " << c.count;
    }
    const JsonValue& x1 = *json.Member("X1");
    // Index 2 exists only from three entries up; it was filled with 100 + 2.
    if (x1.items.size() > 2) {
      EXPECT_EQ(x1.items[2].number, "102");
    }
    // N2 stays 3 in each case, so the second pair keeps 4 entries whatever N1 is.
    EXPECT_EQ(json.Member("X2")->items.size(), 4u);
    EXPECT_EQ(json.Member("Y2")->items.size(), 4u);
  }
}

TEST_F(StateFile, LastKeyBytesAreCodePointsOfTheSameValue) {
  // The length is given because the first byte is NUL, and the literal is split so that A is not
  // read as another hex digit of \xFF.
  LASTKEY = std::string("\0\"\\\r\x7F\x8A\xFF" "A", 8);
  const JsonValue json = Read(ProgramEnd{});
  const JsonValue* key = json.Member("LASTKEY");
  ASSERT_NE(key, nullptr);
  ASSERT_EQ(key->kind, JsonValue::String);
  EXPECT_EQ(key->string, (std::u32string{0, '"', '\\', '\r', 0x7F, 0x8A, 0xFF, 'A'}));
}

TEST_F(StateFile, BeepsAndHowTheRunEnded) {
  const struct {
    ProgramEnd end;
    const char* name;
    const char* message;  // nullptr: no message member
  } cases[] = {
      {{EndKind::Normal, {}}, "normal", nullptr},
      {{EndKind::Error, "Division by zero"}, "error", "Division by zero"},
      {{EndKind::KeysRanOut, {}}, "keys ran out", nullptr},
  };
  for (const auto& c : cases) {
    const JsonValue json = Read(c.end, 7);
    ASSERT_NE(json.Member("end"), nullptr);
    // Widens char by char, which is right for ASCII text only.
    EXPECT_EQ(json.Member("end")->string, std::u32string(c.name, c.name + strlen(c.name)));
    ASSERT_NE(json.Member("beeps"), nullptr);
    EXPECT_EQ(json.Member("beeps")->number, "7");
    const JsonValue* message = json.Member("message");
    if (c.message == nullptr) {
      EXPECT_EQ(message, nullptr) << c.name;
    } else {
      ASSERT_NE(message, nullptr);
      EXPECT_EQ(message->string, std::u32string(c.message, c.message + strlen(c.message)));
    }
  }
}

// The program's singles are always finite; should one not be, the file stays valid JSON.
TEST_F(StateFile, ANonFiniteSingleIsNull) {
  // JSON has no way to write infinity or NaN as a number.
  XS = Single::Of(std::numeric_limits<float>::infinity());
  YS = Single::Of(std::numeric_limits<float>::quiet_NaN());
  const JsonValue json = Read(ProgramEnd{});
  EXPECT_EQ(json.Member("XS")->kind, JsonValue::Null);
  EXPECT_EQ(json.Member("YS")->kind, JsonValue::Null);
}

TEST_F(StateFile, WritingToAnImpossiblePathSaysWhy) {
  ScratchDir dir;
  // The folder "missing" is never made, so the file cannot be created.
  const auto problem = WriteStateFile(dir.File("missing/state.json"), ProgramEnd{}, 0);
  ASSERT_TRUE(problem.has_value());
  EXPECT_NE(problem->find("missing/state.json"), std::string::npos) << *problem;
  EXPECT_FALSE(WriteStateFile(dir.File("state.json"), ProgramEnd{}, 0).has_value());
  EXPECT_TRUE(ParseJson(ReadFile(dir.File("state.json"))).has_value());
}

}  // namespace
}  // namespace vuk
