// "What if"'s figures: a value of a lesson changed in place and the same moment of the new
// lesson shown (its whole run learnt, then the moment shown by a fresh silent run). AP at the
// end of the suggested lesson; YA, XB and STEP at its base 40; YA, XB and STEP at the end of
// a STEP 0.5 lesson; how many new lessons a second XB dragged over its range at base 40
// shows; and how many positions a second the base's drawn end B dragged along its guide shows
// (the nearest position found, then shown by a fresh silent run), with the time to find it in
// a STEP 0.1 lesson. Each time is the median of several rounds, in milliseconds:
// vuk_what_if_bench [ROUNDS]; bench/run prints them in its table.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <variant>
#include <vector>

#include "platform/common/play/moment_lookup.h"
#include "platform/common/play/replay.h"
#include "platform/common/play/sweep_drag.h"
#include "platform/common/play/what_if.h"

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

struct Lesson {
  vuk::LessonValues values;
  std::vector<vuk::Moment> moments;
};

Lesson Learnt(const char* text) {
  Lesson lesson{std::get<vuk::LessonValues>(vuk::ParseLesson(text)), {}};
  lesson.moments = vuk::MomentsOfLesson(lesson.values, vuk::Language::Italian);
  return lesson;
}

std::size_t At(const Lesson& lesson, const char* name) {
  return std::get<std::size_t>(vuk::FindMoment(
      std::get<vuk::MomentName>(vuk::ParseMomentName(name)), lesson.moments));
}

// The slowest of the medians of changing each of `entries` to its value at `moment`.
double TimeToChange(const Lesson& lesson, const char* moment,
                    const std::vector<std::pair<vuk::Entry, const char*>>& changes, int rounds) {
  double slowest = 0;
  for (const auto& [entry, value] : changes) {
    std::vector<double> times;
    for (int r = 0; r < rounds; ++r) {
      const auto start = Clock::now();
      const vuk::WhatIfRun run = vuk::ChangeValue(lesson.values, lesson.moments,
                                                  At(lesson, moment), entry, value,
                                                  vuk::Language::Italian);
      times.push_back(Milliseconds(Clock::now() - start));
      if (run.refusal != vuk::WhatIfRefusal::None) {
        std::fputs("vuk_what_if_bench: a change was refused\n", stderr);
        std::exit(1);
      }
    }
    slowest = std::max(slowest, Median(times));
  }
  return slowest;
}

}  // namespace

int main(int argc, char** argv) {
  using vuk::Entry;
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  const Lesson suggested = Learnt("200,60,5,100");
  const Lesson fine = Learnt("200,60,0.5,100");

  const double apAtEnd = TimeToChange(suggested, "end", {{Entry::AP, "104.4"}}, rounds);
  const double atBase40 = TimeToChange(
      suggested, "base-40", {{Entry::YA, "150"}, {Entry::XB, "90"}, {Entry::STEP, "4"}}, rounds);
  const double fineAtEnd = TimeToChange(
      fine, "end", {{Entry::YA, "150"}, {Entry::XB, "90"}, {Entry::STEP, "0.6"}}, rounds);

  // XB dragged from 0 to 100 at base 40, one new lesson per value.
  const std::size_t base40 = At(suggested, "base-40");
  const auto start = Clock::now();
  int lessons = 0;
  for (int xb = 0; xb <= 100; ++xb, ++lessons) {
    vuk::ChangeValue(suggested.values, suggested.moments, base40, Entry::XB,
                     std::to_string(xb), vuk::Language::Italian);
  }
  const double perSecond = lessons / (Milliseconds(Clock::now() - start) / 1000);

  // B of the base's rod dragged from base 40 to base 80 along the guide, each position the
  // drag passes found and shown; the STEP 0.1 lesson's nearest position found from its base
  // 1000, over its 28,000 moments.
  vuk::Player played;
  vuk::Learn(played, vuk::KeysOfLesson(suggested.values, vuk::Language::Italian));
  std::size_t near = At(suggested, "base-40");
  vuk::ShowMoment(played, near);
  const vuk::SweepRod rod = vuk::StoredSweepRod();
  const std::vector<float> t = vuk::SweepParameters(rod, 80);
  const auto dragStart = Clock::now();
  int shown = 0;
  for (int k = 41; k <= 80; ++k) {
    const vuk::Vec2 b = vuk::DrawnEnd(rod, vuk::SweepKind::FixedCentrode, t[k - 1]);
    if (const auto to = vuk::NearestSweepMoment(played.moments(), near, rod, b)) {
      near = *to;
      vuk::ShowMoment(played, near);
      ++shown;
    }
  }
  const double positionsPerSecond = shown / (Milliseconds(Clock::now() - dragStart) / 1000);
  const Lesson finest = Learnt("200,60,0.1,100");
  const std::size_t from = At(finest, "base-1000");
  std::vector<double> finding;
  for (int r = 0; r < rounds; ++r) {
    const auto start = Clock::now();
    vuk::NearestSweepMoment(finest.moments, from, {rod.L, rod.ANG, 0.1f}, {-150, 0});
    finding.push_back(Milliseconds(Clock::now() - start));
  }

  // One line per figure, read by bench/figures.py: its name, then its value.
  std::printf("ap-at-end %.3f\n", apAtEnd);
  std::printf("value-at-base-40 %.3f\n", atBase40);
  std::printf("step0.5-value-at-end %.3f\n", fineAtEnd);
  std::printf("drag-lessons-per-second %.0f\n", perSecond);
  std::printf("sweep-drag-positions-per-second %.0f\n", positionsPerSecond);
  std::printf("sweep-drag-nearest-step0.1 %.3f\n", Median(finding));
  return 0;
}
