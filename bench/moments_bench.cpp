// The player's figures: going to a moment of a lesson by a fresh silent run of its kept keys.
// For the suggested run every moment is gone to (the slowest and the median said); for the
// run with STEP 0.1 (6,284 + 3,142 + 6,284 positions) its last moment, the end. Each figure is
// the median of several rounds, in milliseconds: vuk_moments_bench [ROUNDS]; bench/run
// prints them in its table.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "platform/common/play/replay.h"

namespace {

using Clock = std::chrono::steady_clock;

std::vector<vuk::ScriptedKey> Script(const std::string& text) {
  return std::get<std::vector<vuk::ScriptedKey>>(vuk::ParseKeyScript(text));
}

double Milliseconds(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// The time to show `moment`, the median of `rounds`.
double TimeToMoment(vuk::Player& player, std::size_t moment, int rounds) {
  std::vector<double> times;
  for (int r = 0; r < rounds; ++r) {
    const auto start = Clock::now();
    vuk::ShowMoment(player, moment);
    times.push_back(Milliseconds(Clock::now() - start));
  }
  return Median(times);
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;

  std::ifstream file(VUK_SUGGESTED_KEYS);
  std::stringstream text;
  text << file.rdbuf();
  vuk::Player suggested;
  vuk::Learn(suggested, Script(text.str()));
  std::vector<double> each;
  for (std::size_t m = 0; m < suggested.moments().size(); ++m) {
    each.push_back(TimeToMoment(suggested, m, rounds));
  }

  vuk::Player fine;
  vuk::Learn(fine, Script("x200\n60\n0.1\n" + std::string(6284 + 3142, ' ') + "100\n"));
  const std::size_t last = fine.moments().size() - 1;
  if (fine.moments()[last].kind != vuk::MomentKind::End) {
    std::fputs("vuk_moments_bench: the STEP 0.1 run did not reach its end\n", stderr);
    return 1;
  }
  const double toEnd = TimeToMoment(fine, last, rounds);

  // One line per run, read by bench/figures.py: its name, then figures as name and value.
  std::printf("suggested moments %zu slowest %.3f median %.3f\n", each.size(),
              *std::max_element(each.begin(), each.end()), Median(each));
  std::printf("step0.1 moments %zu last %.3f\n", last + 1, toEnd);
  return 0;
}
