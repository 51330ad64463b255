// The whole demonstration run by the built program, headless: the suggested run's shots,
// state and exit status.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "support/run_vuk.h"

namespace vuk {
namespace {

// The number a state file holds under `name`, as written.
std::string StateNumber(const std::string& state, const std::string& name) {
  std::smatch match;
  const std::regex pattern("\"" + name + "\"\\s*:\\s*([-+0-9.eE]+)");
  return std::regex_search(state, match, pattern) ? match[1].str() : "missing";
}

TEST(DemoEndToEnd, SuggestedRun) {
  std::string keys = "x200\n60\n5\n";
  for (int i = 0; i < 126 + 63; ++i) keys += "{Enter}";
  keys += "100\n";
  ScratchDir dir;
  const RunResult r =
      RunVuk(dir, {"--headless", "--keys", keys, "--shots", "shots", "--state", "state.json"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(FilesIn(dir.File("shots")).size(), 191u);
  const std::string state = ReadFile(dir.File("state.json"));
  EXPECT_EQ(StateNumber(state, "N1"), "63");
  EXPECT_EQ(StateNumber(state, "N2"), "126");
  EXPECT_EQ(StateNumber(state, "AP"), "100");
  EXPECT_NE(state.find("\"normal\""), std::string::npos) << state;
  // The final shot: the path of P in cyan, no normal left in brown.
  const auto last = ReadShot(dir.File("shots/0191.png"));
  ASSERT_TRUE(last);
  int cyan = 0, brown = 0;
  for (std::uint8_t p : last->pixels) {
    cyan += p == 3;
    brown += p == 6;
  }
  EXPECT_GE(cyan, 120);
  EXPECT_EQ(brown, 0);
}

}  // namespace
}  // namespace vuk
