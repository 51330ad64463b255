// The window's lesson player bar, drawn with SDL_Renderer over the bottom of the window: it
// shows when the mouse moves over the window and hides two seconds after, unless the pointer
// rests on it, so the page is whole whenever the mouse rests elsewhere (and the program's
// keys are never the bar's). Restart, back, play/pause, forward, the speed (its left half
// slower, its right half faster), the timeline over the moments known with the lesson's
// phases in colour (and, dimmed, those foreseen but not yet reached), and where the lesson
// is, never cut; above them a line with the numbers of the moment, at least 2.5 % of the
// output's height. The layout and the hits are plain arithmetic.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/common/play/moment_numbers.h"
#include "platform/common/play/player.h"

namespace vuk {

// The bar's parts, in device pixels of an output of a given size.
struct BarLayout {
  SDL_Rect bar, restart, back, play, forward, speed, timeline, label;
  SDL_Rect numbers;  // the line of the moment's numbers, over the buttons
  int unit = 1;  // the size of a font pixel
  int numbersUnit = 1;  // ... in the numbers' line
};
// The label is `labelChars` characters wide (at least kMinLabelChars).
BarLayout LayOutBar(int outputW, int outputH, int labelChars = 0);
constexpr int kMinLabelChars = 26;  // "moving centrode 124 of 126"

enum class BarPart { None, Restart, Back, Play, Forward, Slower, Faster, Timeline, Bar };
BarPart HitBar(const BarLayout& layout, int x, int y);

// What the bar says when a key typed after going back changes the lesson's path: "la
// lezione cambia da qui".
std::string BranchNotice(Language language);
// The moment of the `moments` known under `x` on the timeline.
std::size_t TimelineMoment(const BarLayout& layout, int x, std::size_t moments);

class PlayerBar {
 public:
  static constexpr std::uint64_t kShownMs = 2000;

  // The mouse moved or pressed at `nowMs` (SDL ticks): the bar shows for two seconds more.
  void Touched(std::uint64_t nowMs) { hideAt_ = nowMs + kShownMs; }
  bool Visible(std::uint64_t nowMs) const { return nowMs < hideAt_ || (hovered_ && drawn_); }
  // How long until it hides (< 0: it is hidden).
  int MillisecondsLeft(std::uint64_t nowMs) const {
    if (!Visible(nowMs)) return -1;
    return nowMs < hideAt_ ? static_cast<int>(hideAt_ - nowMs) : static_cast<int>(kShownMs);
  }
  // Whether the last frame drawn has the bar, which must go once it is hidden.
  bool drawn() const { return drawn_; }
  // The bar shows for two seconds more with `text` in the numbers' line (once, then the
  // numbers again).
  void Notice(std::string text, std::uint64_t nowMs) {
    notice_ = std::move(text);
    Touched(nowMs);
  }
  // The pointer is over the bar (it stays shown), or not.
  void Hovered(bool over) { hovered_ = over; }

  // The moments of the whole lesson, learned ahead: the timeline spans them from the start.
  void Foresee(std::vector<Moment> moments) { foreseen_ = std::move(moments); }
  // The moments the timeline spans: those known, or those foreseen while the run follows
  // them.
  std::size_t Span(const Player& player) const;
  // The label's width in characters: the longest place of the moments spanned, at least
  // kMinLabelChars.
  int LabelChars(const Player& player, Language language) const;

  // Draws the bar over the output (when visible, else nothing) for `player` and the numbers
  // of the moment, its words in `language`.
  void Draw(SDL_Renderer* renderer, const Player& player, const MomentNumbers& numbers,
            std::uint64_t nowMs, Language language);

 private:
  // Whether the moments known are those foreseen so far.
  bool Following(const Player& player) const;

  std::uint64_t hideAt_ = 0;
  bool drawn_ = false;
  bool hovered_ = false;
  std::vector<Moment> foreseen_;
  std::string notice_;  // UTF-8
};

}  // namespace vuk
