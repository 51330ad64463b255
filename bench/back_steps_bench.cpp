// Going back step by step on the window's player path: the suggested run played by its key
// script to the held end on the played host, then 300 steps back, one moment each, each
// pressed at the wait shown (so each is a replay of its own, not a burst taken together),
// then the window closed. The screen shows nothing and takes no time, so what is timed is
// the player's and the program's own work. Prints the medians of several rounds, in
// milliseconds, of the run played straight to its held end and of one step back:
// vuk_back_steps_bench [ROUNDS]; bench/run prints them in its table.
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "platform/common/keys/key_script.h"
#include "platform/common/play/played_host.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kSteps = 300;

// A window that shows nothing: at each wait shown (not at a look in passing) the user steps
// back once, `steps` times, and then closes it.
class SteppingBackScreen final : public vuk::Screen {
 public:
  explicit SteppingBackScreen(int steps) : left_(steps) {}

  void Show() override {}
  bool ShowForFrame(Clock::time_point, vuk::PlayerInputs&) override { return false; }
  void WaitForInput(std::optional<Clock::time_point> until, vuk::PlayerInputs& inputs) override {
    if (until && *until <= Clock::now()) return;  // a look at what came: nothing did
    if (!held_) return;  // the script's keys still play the run to its end
    if (left_ == 0) {
      closed_ = true;
      throw vuk::ProgramEnd{vuk::EndKind::Normal, {}};  // the window closed
    }
    --left_;
    inputs.Control(vuk::PlayerControl::Back);
  }
  void Pause(Clock::duration, vuk::PlayerInputs&) override {}
  void Beep() override {}
  void HoldBegins() override {
    if (!held_) heldAt = Clock::now();
    held_ = true;
  }
  void PlayerChanged(const vuk::Player& player) override {
    if (left_ > 0 || closed_) return;
    at = player.current();
    known = player.moments().size();
  }

  Clock::time_point heldAt{};  // when the end was first held
  std::size_t at = 0, known = 0;  // the moment the last step went to, of those known
  int left() const { return left_; }

 private:
  int left_;
  bool held_ = false;
  bool closed_ = false;
};

// The window's run: each end held, where the steps back replay the run.
class HeldRun final : public vuk::PlayedRun {
 public:
  explicit HeldRun(vuk::PlayedHost& played) : played_(played) {}
  bool Ended(const vuk::ProgramEnd&) override { return played_.HoldEnd(); }

 private:
  vuk::PlayedHost& played_;
};

double Milliseconds(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  std::ifstream file(VUK_SUGGESTED_KEYS);
  std::stringstream text;
  text << file.rdbuf();
  const auto script = std::get<std::vector<vuk::ScriptedKey>>(vuk::ParseKeyScript(text.str()));

  std::vector<double> played, perStep;
  for (int r = 0; r < rounds; ++r) {
    SteppingBackScreen screen(kSteps);
    vuk::PlayedHost host(screen, vuk::Player(), script);
    HeldRun run(host);
    const auto start = Clock::now();
    vuk::RunPlayed(host, host, run);
    const auto end = Clock::now();
    if (screen.left() != 0 || screen.at + kSteps + 1 != screen.known) {
      std::fputs("vuk_back_steps_bench: the steps back did not each go one moment back\n", stderr);
      return 1;
    }
    played.push_back(Milliseconds(screen.heldAt - start));
    perStep.push_back(Milliseconds(end - screen.heldAt) / kSteps);
  }
  // One line, read by bench/figures.py: its name, then figures as name and value.
  std::printf("back-steps steps %d played %.3f per-step %.3f\n", kSteps, Median(played),
              Median(perStep));
  return 0;
}
