// The window's record when the player goes back: the suggested lesson (typed by its values,
// as --lesson does) played to its held end with every output a window run writes (shots,
// the GIF timed as shown, the state file, the moments' CSV), then 300 steps back one at a
// time, each a replay of the run to the moment before the one shown, then the window
// closed. The record writes nothing of a
// replayed stretch and cuts its shots and GIF back to where the replay went. Prints the
// median of several rounds, in milliseconds, of the whole and of one step back:
// vuk_going_back_bench [ROUNDS]; bench/run prints them in its table.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/common/play/played_host.h"
#include "platform/common/play/recording_host.h"
#include "platform/record/run_record.h"
#include "platform/record/stop_signals.h"
#include "tests/support/scratch_dir.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kBacks = 300;
const char* const kLesson = "200,60,5,100";

// Shows nothing; at each moment shown after the end, one step back, until all are taken;
// then the window is closed.
class BackingScreen final : public vuk::Screen {
 public:
  void Attach(const vuk::Player& player) { player_ = &player; }
  void Show() override {}
  bool ShowForFrame(Clock::time_point, vuk::PlayerInputs&) override { return true; }
  void Pause(Clock::duration, vuk::PlayerInputs&) override {}
  void Beep() override {}
  void HoldBegins() override { ended_ = true; due_ = true; }
  void WaitBegins(vuk::KeyWait) override { due_ = ended_; }
  void PositionShown() override { due_ = ended_; }
  void WaitForInput(std::optional<Clock::time_point> until, vuk::PlayerInputs& inputs) override {
    if (due_ && backs < kBacks) {
      due_ = false;
      ++backs;
      inputs.Control(vuk::PlayerControl::Back);
      return;
    }
    if (until || player_->silent()) return;
    throw vuk::ProgramEnd{vuk::EndKind::CutShort, "the window was closed"};
  }
  int backs = 0;

 private:
  const vuk::Player* player_ = nullptr;
  bool ended_ = false;  // the held end was reached
  bool due_ = false;    // a moment is shown: the next step back is due
};

// Each end finishes the record; the end is held while steps back are left, as --hold does.
class HeldRun final : public vuk::PlayedRun {
 public:
  HeldRun(vuk::PlayedHost& host, BackingScreen& screen, vuk::RunRecord& record)
      : host_(host), screen_(screen), record_(record) {}
  bool Ended(const vuk::ProgramEnd& end) override {
    record_.Finish(end);
    return screen_.backs < kBacks && host_.HoldEnd();
  }

 private:
  vuk::PlayedHost& host_;
  BackingScreen& screen_;
  vuk::RunRecord& record_;
};

double Milliseconds(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// One run into a fresh folder, played to the end and closed, with the 300 steps back
// between or (`back` false) without; gives its time in ms and the steps back taken.
double OneRun(bool back, int& backs) {
  const vuk::ScratchDir dir;
  std::filesystem::create_directory(dir.File("w"));
  vuk::RunRecord record(dir.File("w"), dir.File("w.json"));
  record.RecordMoments({dir.File("w.csv"), {}, {}, vuk::Language::Italian});
  if (record.Open() || record.RecordGif(dir.File("w.gif"), vuk::GifPacing::RealTime)) {
    std::fputs("vuk_going_back_bench: cannot make the outputs\n", stderr);
    std::exit(1);
  }
  const auto values = std::get<vuk::LessonValues>(vuk::ParseLesson(kLesson));
  BackingScreen screen;
  if (!back) screen.backs = kBacks;
  const auto start = Clock::now();
  vuk::PlayedHost host(screen, vuk::Player(), {}, vuk::LessonTyping(values, true));
  host.Follow(record);
  screen.Attach(host.player());
  HeldRun run(host, screen, record);
  vuk::RecordingHost recorded(host, record);
  vuk::RunPlayed(host, recorded, run);
  const double ms = Milliseconds(Clock::now() - start);
  backs = screen.backs;
  return ms;
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  std::vector<double> whole, straight;
  for (int r = 0; r < rounds; ++r) {
    int backs = 0;
    straight.push_back(OneRun(false, backs));
    whole.push_back(OneRun(true, backs));
    if (backs != kBacks) {
      std::fprintf(stderr, "vuk_going_back_bench: %d steps back taken, not %d\n", backs, kBacks);
      return 1;
    }
  }
  const double all = Median(whole), played = Median(straight);
  // One line, read by bench/figures.py: its name, then figures as name and value.
  std::printf("going-back backs %d whole %.1f played %.1f per-back %.3f\n", kBacks, all, played,
              (all - played) / kBacks);
  return 0;
}
