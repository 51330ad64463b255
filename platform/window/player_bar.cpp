#include "platform/window/player_bar.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/common/play/host_words.h"
#include "platform/common/play/moments.h"
#include "platform/window/panel.h"

namespace vuk {
namespace {

constexpr int kButton = 44;   // a button's side, in bar units
constexpr int kGap = 8;
constexpr int kLine = 16;  // the numbers' line, one glyph high
constexpr int kHeight = kLine + kButton + 3 * kGap;
constexpr int kSpeedWidth = 80;  // its halves: slower, faster

// A colour per phase of the timeline (Phase's order): the page's own colours of each part.
constexpr SDL_Color kPhaseColours[] = {
    {85, 85, 85, 255},   {0, 170, 0, 255},    {0, 170, 0, 255},  {0, 170, 0, 255},
    {0, 170, 0, 255},    {170, 85, 0, 255},   {170, 170, 170, 255}, {0, 170, 170, 255},
    {170, 0, 0, 255},
};


// The right and bottom edges are outside, so rectangles that touch never both claim a point.
bool Inside(const SDL_Rect& r, int x, int y) {
  return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
}

void Fill(SDL_Renderer* renderer, const SDL_Rect& r, SDL_Color c) {
  SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
  SDL_RenderFillRect(renderer, &r);
}

void Text(SDL_Renderer* renderer, const std::string& text, int x, int y, int unit) {
  DrawFontText(renderer, text, x, y, unit);
}

// A phase's colour at half its light: the part of the timeline foreseen, not yet reached.
SDL_Color Dimmed(SDL_Color c) {
  return {static_cast<Uint8>(c.r / 3), static_cast<Uint8>(c.g / 3), static_cast<Uint8>(c.b / 3),
          255};
}

// A triangle pointing left (`left`) or right, filling `r`.
void Triangle(SDL_Renderer* renderer, SDL_Rect r, bool left) {
  const SDL_Color white{255, 255, 255, 255};
  const float x0 = static_cast<float>(r.x), x1 = static_cast<float>(r.x + r.w);
  const float y0 = static_cast<float>(r.y), y1 = static_cast<float>(r.y + r.h);
  const SDL_Vertex v[] = {{{left ? x1 : x0, y0}, white, {0, 0}},
                          {{left ? x1 : x0, y1}, white, {0, 0}},
                          {{left ? x0 : x1, (y0 + y1) / 2}, white, {0, 0}}};
  SDL_RenderGeometry(renderer, nullptr, v, 3, nullptr, 0);
}

enum class Icon { Restart, Back, Play, Pause, Forward };

void Button(SDL_Renderer* renderer, const SDL_Rect& r, Icon icon, int unit) {
  Fill(renderer, r, {170, 170, 170, 255});
  Fill(renderer, {r.x + 2 * unit, r.y + 2 * unit, r.w - 4 * unit, r.h - 4 * unit},
       {34, 34, 34, 255});
  // With a side of 44 the box is 22 wide and starts 11 in from each edge.
  const int s = r.w / 2;  // the icon's box, centred
  const SDL_Rect box{r.x + (r.w - s) / 2, r.y + (r.h - s) / 2, s, s};
  const SDL_Color white{255, 255, 255, 255};
  switch (icon) {
    case Icon::Restart:
      Fill(renderer, {box.x, box.y, s / 5, s}, white);
      Triangle(renderer, {box.x + s / 4, box.y, s - s / 4, s}, true);
      break;
    case Icon::Back:
      Triangle(renderer, {box.x, box.y, s / 2, s}, true);
      Triangle(renderer, {box.x + s / 2, box.y, s / 2, s}, true);
      break;
    case Icon::Play:
      Triangle(renderer, {box.x + s / 8, box.y, s - s / 4, s}, false);
      break;
    case Icon::Pause:
      Fill(renderer, {box.x + s / 8, box.y, s / 4, s}, white);
      Fill(renderer, {box.x + s - s / 8 - s / 4, box.y, s / 4, s}, white);
      break;
    case Icon::Forward:
      Triangle(renderer, {box.x, box.y, s / 2, s}, false);
      Triangle(renderer, {box.x + s / 2, box.y, s / 2, s}, false);
      break;
  }
}

}  // namespace

BarLayout LayOutBar(int outputW, int outputH, int labelChars) {
  BarLayout l;
  l.unit = std::max(1, std::min(outputW / 640, outputH / 480) / 2 + (outputW >= 1600 ? 1 : 0));
  const int u = l.unit;
  // The numbers' line as large as the side panel's text, to be read from the back of a room.
  l.numbersUnit = std::max(u, PanelUnit(outputH));
  const int height = kHeight * u + kLine * (l.numbersUnit - u);
  l.bar = {0, outputH - height, outputW, height};
  l.numbers = {kGap * u, l.bar.y + kGap * u, std::max(0, outputW - 2 * kGap * u),
               kLine * l.numbersUnit};
  const int top = l.numbers.y + l.numbers.h + kGap * u;
  int x = kGap * u;
  for (SDL_Rect* r : {&l.restart, &l.back, &l.play, &l.forward}) {
    *r = {x, top, kButton * u, kButton * u};
    x += (kButton + kGap) * u;
  }
  l.speed = {x, top, kSpeedWidth * u, kButton * u};
  x += (kSpeedWidth + kGap) * u;
  const int labelW = std::max(labelChars, kMinLabelChars) * 8 * u;
  const int timelineW = std::max(kButton * u, outputW - x - labelW - 2 * kGap * u);
  l.timeline = {x, top, timelineW, kButton * u};
  l.label = {x + timelineW + kGap * u, top + (kButton - 16) / 2 * u, labelW, 16 * u};
  return l;
}

BarPart HitBar(const BarLayout& l, int x, int y) {
  const std::pair<const SDL_Rect*, BarPart> parts[] = {
      {&l.restart, BarPart::Restart}, {&l.back, BarPart::Back},
      {&l.play, BarPart::Play},       {&l.forward, BarPart::Forward},
      {&l.timeline, BarPart::Timeline},
  };
  for (const auto& [rect, part] : parts) {
    if (Inside(*rect, x, y)) return part;
  }
  if (Inside(l.speed, x, y)) return x < l.speed.x + l.speed.w / 2 ? BarPart::Slower : BarPart::Faster;
  return Inside(l.bar, x, y) ? BarPart::Bar : BarPart::None;
}

std::string BranchNotice(Language language) { return WordsOf(language).branchNotice; }

std::size_t TimelineMoment(const BarLayout& l, int x, std::size_t moments) {
  // One moment leaves nothing to choose, and a width of 1 would divide by zero below.
  if (moments < 2 || l.timeline.w <= 1) return 0;
  // Clamping lets a drag run past either end and still give the first or last moment.
  const double at = std::clamp(static_cast<double>(x - l.timeline.x) / (l.timeline.w - 1), 0.0, 1.0);
  // Rounds to the nearest moment: 400 pixels into a width of 804 with 101 moments is 49.8, hence
  // 50.
  return static_cast<std::size_t>(at * static_cast<double>(moments - 1) + 0.5);
}

bool PlayerBar::Following(const Player& player) const {
  const std::vector<Moment>& known = player.moments();
  if (foreseen_.size() <= known.size() || known.empty()) return false;
  const std::size_t last = known.size() - 1;
  return foreseen_[last].kind == known[last].kind && foreseen_[last].point == known[last].point;
}

std::size_t PlayerBar::Span(const Player& player) const {
  return Following(player) ? foreseen_.size() : player.moments().size();
}

int PlayerBar::LabelChars(const Player& player, Language language) const {
  const std::vector<Moment>& moments = Following(player) ? foreseen_ : player.moments();
  std::size_t longest = 0;
  for (const TimelineMark& mark : TimelineMarks(moments, language)) {
    // A sweep's widest place is its last position: "base 126 di 126".
    Moment widest = moments[mark.start];
    widest.point.position = std::max(widest.point.position, mark.positions);
    longest = std::max(longest, PanelBytes(MomentText(widest, language)).size());
  }
  if (!player.moments().empty()) {
    longest = std::max(longest, PanelBytes(MomentText(player.At(), language)).size());
  }
  return std::max(kMinLabelChars, static_cast<int>(longest));
}

void PlayerBar::Draw(SDL_Renderer* renderer, const Player& player, const MomentNumbers& numbers,
                     std::uint64_t nowMs, Language language) {
  drawn_ = Visible(nowMs) && !player.moments().empty();
  if (!drawn_) {
    notice_.clear();  // said once
    return;
  }
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  const BarLayout l = LayOutBar(w, h, LabelChars(player, language));
  const int u = l.unit;
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  Fill(renderer, l.bar, {17, 17, 17, 230});
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  Button(renderer, l.restart, Icon::Restart, u);
  Button(renderer, l.back, Icon::Back, u);
  Button(renderer, l.play, player.Running() ? Icon::Pause : Icon::Play, u);
  Button(renderer, l.forward, Icon::Forward, u);

  // The speed between a slower and a faster arrow, each its half of the box.
  Fill(renderer, l.speed, {170, 170, 170, 255});
  Fill(renderer, {l.speed.x + 2 * u, l.speed.y + 2 * u, l.speed.w - 4 * u, l.speed.h - 4 * u},
       {34, 34, 34, 255});
  static constexpr const char* kSpeedTexts[] = {"x0.25", "x0.5", "x1", "x2", "x4"};
  const std::string speed = kSpeedTexts[player.speed()];
  const int textY = l.speed.y + (l.speed.h - 16 * u) / 2;
  Text(renderer, speed, l.speed.x + (l.speed.w - static_cast<int>(speed.size()) * 8 * u) / 2,
       textY, u);
  Text(renderer, "\x11", l.speed.x + 6 * u, textY, u);                 // ◄
  Text(renderer, "\x10", l.speed.x + l.speed.w - 14 * u, textY, u);  // ►

  // The timeline: the phases as stretches of colour, the moment shown as a tall thumb.
  const std::vector<Moment>& known = player.moments();
  const bool following = Following(player);
  const std::vector<Moment>& moments = following ? foreseen_ : known;
  const std::size_t last = std::max<std::size_t>(1, moments.size() - 1);
  const int trackY = l.timeline.y + (l.timeline.h - 12 * u) / 2;
  const auto xOf = [&](std::size_t m) {
    return l.timeline.x + static_cast<int>(static_cast<double>(m) / last * (l.timeline.w - 1));
  };
  Fill(renderer, {l.timeline.x, trackY, l.timeline.w, 12 * u}, {51, 51, 51, 255});
  const std::vector<TimelineMark> marks = TimelineMarks(moments, language);
  const int reached = following ? xOf(known.size() - 1) : l.timeline.x + l.timeline.w;
  for (std::size_t i = 0; i < marks.size(); ++i) {
    const int from = xOf(marks[i].start);
    const int to = i + 1 < marks.size() ? xOf(marks[i + 1].start) : l.timeline.x + l.timeline.w;
    const SDL_Color colour = kPhaseColours[static_cast<int>(marks[i].phase)];
    if (from < reached) {
      Fill(renderer, {from, trackY, std::max(1, std::min(to, reached) - from), 12 * u}, colour);
    }
    if (to > reached) {
      const int start = std::max(from, reached);
      Fill(renderer, {start, trackY, std::max(1, to - start), 12 * u}, Dimmed(colour));
    }
  }
  const int thumb = xOf(player.current());
  Fill(renderer, {thumb - 4 * u, l.timeline.y + 2 * u, 8 * u, l.timeline.h - 4 * u},
       {0, 0, 0, 255});
  Fill(renderer, {thumb - 3 * u, l.timeline.y + 3 * u, 6 * u, l.timeline.h - 6 * u},
       {255, 255, 255, 255});

  Text(renderer, PanelBytes(MomentText(player.At(), language)), l.label.x, l.label.y, u);

  const auto columns = static_cast<std::size_t>(l.numbers.w / (8 * l.numbersUnit));
  std::string line = notice_.empty() ? MomentShortCp437(numbers, language, columns)
                                     : PanelBytes(notice_);
  line.resize(std::min(line.size(), columns));
  Text(renderer, line, l.numbers.x, l.numbers.y, l.numbersUnit);
}

}  // namespace vuk
