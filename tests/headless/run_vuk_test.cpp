// Tests of the end-to-end helper itself: a run sees its arguments, its standard input and its
// scratch directory, and reports what the program printed and how it ended.
#include "support/run_vuk.h"

#include <gtest/gtest.h>

namespace vuk {
namespace {

TEST(RunVuk, ReportsTheExitStatusOfAnUnknownOption) {
  ScratchDir dir;
  const RunResult r = RunVuk(dir, {"--no-such-option"});
  EXPECT_EQ(r.status, 2);
  EXPECT_TRUE(FilesIn(dir.path()).empty());
}

TEST(RunVuk, ScratchDirectoriesAreFreshAndGoAway) {
  std::string first;
  {
    ScratchDir a, b;
    EXPECT_NE(a.path(), b.path());
    EXPECT_TRUE(FilesIn(a.path()).empty());
    first = a.path();
  }
  EXPECT_FALSE(std::filesystem::exists(first));
}

}  // namespace
}  // namespace vuk
