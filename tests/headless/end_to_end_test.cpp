// The whole demonstration run by the built program, headless: the suggested run's shots,
// state and exit status.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "support/run_vuk.h"
#include "support/suggested_run.h"

namespace vuk {
namespace {

// The number a state file holds under `name`, as written.
std::string StateNumber(const std::string& state, const std::string& name) {
  std::smatch match;
  const std::regex pattern("\"" + name + "\"\\s*:\\s*([-+0-9.eE]+)");
  return std::regex_search(state, match, pattern) ? match[1].str() : "missing";
}

TEST(DemoEndToEnd, SuggestedRun) {
  ScratchDir dir;
  const RunResult r = RunVuk(dir, {"--headless", "--keys-file", suggested::kKeysFile, "--shots",
                                   "shots", "--state", "state.json"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(FilesIn(dir.File("shots")).size(), std::size_t{suggested::kShots});
  const std::string state = ReadFile(dir.File("state.json"));
  EXPECT_EQ(StateNumber(state, "N1"), std::to_string(suggested::kMovingPositions));
  EXPECT_EQ(StateNumber(state, "N2"), std::to_string(suggested::kFixedPositions));
  const suggested::Keys keys = suggested::ReadKeys();
  EXPECT_EQ(StateNumber(state, "AP") + "\n", keys.ap);
  EXPECT_NE(state.find("\"normal\""), std::string::npos) << state;
  // The final shot: the path of P in cyan, no normal left in brown.
  const auto last = ReadShot(dir.File("shots/" + ShotName(suggested::kFinalShot)));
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
