// The window's lesson player bar, drawn with SDL_Renderer over the bottom of the window: it
// shows when the mouse moves over the window and hides two seconds after, so the page is whole
// whenever the mouse rests (and the program's keys are never the bar's). Restart, back,
// play/pause, forward, the speed, the timeline over the moments known with the lesson's
// phases in colour, and where the lesson is; above them a line with the numbers of the
// moment. The layout and the hits are plain arithmetic.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>

#include "platform/common/play/moment_numbers.h"
#include "platform/common/play/player.h"

namespace vuk {

// The bar's parts, in device pixels of an output of a given size.
struct BarLayout {
  SDL_Rect bar, restart, back, play, forward, speed, timeline, label;
  SDL_Rect numbers;  // the line of the moment's numbers, over the buttons
  int unit = 1;  // the size of a font pixel
};
BarLayout LayOutBar(int outputW, int outputH);

enum class BarPart { None, Restart, Back, Play, Forward, Speed, Timeline, Bar };
BarPart HitBar(const BarLayout& layout, int x, int y);
// The moment of the `moments` known under `x` on the timeline.
std::size_t TimelineMoment(const BarLayout& layout, int x, std::size_t moments);

class PlayerBar {
 public:
  static constexpr std::uint64_t kShownMs = 2000;

  // The mouse moved or pressed at `nowMs` (SDL ticks): the bar shows for two seconds more.
  void Touched(std::uint64_t nowMs) { hideAt_ = nowMs + kShownMs; }
  bool Visible(std::uint64_t nowMs) const { return nowMs < hideAt_; }
  // How long until it hides (< 0: it is hidden).
  int MillisecondsLeft(std::uint64_t nowMs) const {
    return Visible(nowMs) ? static_cast<int>(hideAt_ - nowMs) : -1;
  }
  // Whether the last frame drawn has the bar, which must go once it is hidden.
  bool drawn() const { return drawn_; }

  // Draws the bar over the output (when visible, else nothing) for `player` and the numbers
  // of the moment, its words in `language`.
  void Draw(SDL_Renderer* renderer, const Player& player, const MomentNumbers& numbers,
            std::uint64_t nowMs, Language language);

 private:
  std::uint64_t hideAt_ = 0;
  bool drawn_ = false;
};

}  // namespace vuk
