// The window's "what if" without its display: B's handle dragged along the horizontal guide
// at base 40 of the suggested lesson, each new value a new lesson made as the window makes
// it (the rerun by the values, the player opened at the same moment, the run gone to it
// silently), and how many such lessons a second that is; the drawing of each is the
// window's frame on top (bench/window_figures.sh has those). vuk_window_what_if_bench [VALUES]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <variant>

#include "platform/common/play/moment_lookup.h"
#include "platform/common/play/replay.h"
#include "platform/common/play/run.h"
#include "platform/window/changed_lesson.h"
#include "platform/window/open_at.h"

namespace {

using Clock = std::chrono::steady_clock;

// The played host opened on `player`, typing `typed` later, run silently to its moment;
// gives the player as it stands there.
vuk::Player GoThere(vuk::Player player, std::optional<vuk::LessonValues> typed) {
  vuk::SilentScreen silent;
  std::optional<vuk::LessonTyping> typing;
  if (typed) typing.emplace(std::move(*typed), false);
  vuk::PlayedHost played(silent, std::move(player), {}, std::move(typing));
  vuk::RunProgramOn(played);  // ends at the moment's wait, where no key comes
  return played.player();
}

}  // namespace

int main(int argc, char** argv) {
  const int values = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100;
  const vuk::LessonValues suggested =
      std::get<vuk::LessonValues>(vuk::ParseLesson("200,60,5,100"));
  std::vector<vuk::ScriptedKey> keys = vuk::KeysOfLesson(suggested, vuk::Language::Italian);
  vuk::Player player;
  vuk::Learn(player, keys);
  const std::size_t base40 = std::get<std::size_t>(vuk::FindMoment(
      std::get<vuk::MomentName>(vuk::ParseMomentName("base-40")), player.moments()));
  std::optional<vuk::LessonValues> lesson = suggested;
  std::optional<vuk::LessonValues> typed = suggested;
  vuk::OpenPlayerAt(player, typed, keys, base40, vuk::Language::Italian);
  player = GoThere(std::move(player), typed);
  const auto start = Clock::now();
  for (int i = 1; i <= values; ++i) {
    const vuk::ValueAsked asked{vuk::Entry::XB, std::to_string(60 + i % 100)};
    const vuk::ChangedLesson changed =
        vuk::ChangeLesson(player, lesson, asked, vuk::Language::Italian);
    if (changed.refusal != vuk::WhatIfRefusal::None) {
      std::fputs("vuk_window_what_if_bench: a change was refused\n", stderr);
      return 1;
    }
    vuk::Player next;
    typed = vuk::OpenChanged(next, changed, vuk::kNormalSpeed, vuk::Language::Italian);
    lesson = changed.lesson;
    player = GoThere(std::move(next), typed);
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  std::printf("window-drag-lessons-per-second %.0f\n", values / seconds);
  return 0;
}
