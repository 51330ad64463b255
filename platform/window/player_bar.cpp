#include "platform/window/player_bar.h"

#include <algorithm>
#include <string>
#include <vector>

#include "display/font.h"
#include "platform/common/play/moments.h"

namespace vuk {
namespace {

constexpr int kButton = 44;   // a button's side, in bar units
constexpr int kGap = 8;
constexpr int kLine = 16;  // the numbers' line, one glyph high
constexpr int kHeight = kLine + kButton + 3 * kGap;
constexpr int kSpeedWidth = 60;
constexpr int kLabelChars = 22;  // "Ellissografo 6284/6284" and the like

// A colour per phase of the timeline (Phase's order): the page's own colours of each part.
constexpr SDL_Color kPhaseColours[] = {
    {85, 85, 85, 255},   {0, 170, 0, 255},    {0, 170, 0, 255},  {0, 170, 0, 255},
    {0, 170, 0, 255},    {170, 85, 0, 255},   {170, 170, 170, 255}, {0, 170, 170, 255},
    {170, 0, 0, 255},
};

bool Inside(const SDL_Rect& r, int x, int y) {
  return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
}

void Fill(SDL_Renderer* renderer, const SDL_Rect& r, SDL_Color c) {
  SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
  SDL_RenderFillRect(renderer, &r);
}

// The program's own 8 x 16 glyphs, each pixel `unit` device pixels.
void Text(SDL_Renderer* renderer, const std::string& text, int x, int y, int unit) {
  std::vector<SDL_Rect> dots;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto& glyph = kFont8x16[static_cast<unsigned char>(text[i])];
    for (int row = 0; row < 16; ++row) {
      for (int column = 0; column < 8; ++column) {
        if ((glyph[row] & (0x80 >> column)) == 0) continue;
        dots.push_back({x + (static_cast<int>(i) * 8 + column) * unit, y + row * unit, unit, unit});
      }
    }
  }
  SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
  SDL_RenderFillRects(renderer, dots.data(), static_cast<int>(dots.size()));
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

BarLayout LayOutBar(int outputW, int outputH) {
  BarLayout l;
  l.unit = std::max(1, std::min(outputW / 640, outputH / 480) / 2 + (outputW >= 1600 ? 1 : 0));
  const int u = l.unit;
  l.bar = {0, outputH - kHeight * u, outputW, kHeight * u};
  l.numbers = {kGap * u, l.bar.y + kGap * u, std::max(0, outputW - 2 * kGap * u), kLine * u};
  const int top = l.numbers.y + (kLine + kGap) * u;
  int x = kGap * u;
  for (SDL_Rect* r : {&l.restart, &l.back, &l.play, &l.forward}) {
    *r = {x, top, kButton * u, kButton * u};
    x += (kButton + kGap) * u;
  }
  l.speed = {x, top, kSpeedWidth * u, kButton * u};
  x += (kSpeedWidth + kGap) * u;
  const int labelW = kLabelChars * 8 * u;
  const int timelineW = std::max(kButton * u, outputW - x - labelW - 2 * kGap * u);
  l.timeline = {x, top, timelineW, kButton * u};
  l.label = {x + timelineW + kGap * u, top + (kButton - 16) / 2 * u, labelW, 16 * u};
  return l;
}

BarPart HitBar(const BarLayout& l, int x, int y) {
  const std::pair<const SDL_Rect*, BarPart> parts[] = {
      {&l.restart, BarPart::Restart}, {&l.back, BarPart::Back},
      {&l.play, BarPart::Play},       {&l.forward, BarPart::Forward},
      {&l.speed, BarPart::Speed},     {&l.timeline, BarPart::Timeline},
  };
  for (const auto& [rect, part] : parts) {
    if (Inside(*rect, x, y)) return part;
  }
  return Inside(l.bar, x, y) ? BarPart::Bar : BarPart::None;
}

std::size_t TimelineMoment(const BarLayout& l, int x, std::size_t moments) {
  if (moments < 2 || l.timeline.w <= 1) return 0;
  const double at = std::clamp(static_cast<double>(x - l.timeline.x) / (l.timeline.w - 1), 0.0, 1.0);
  return static_cast<std::size_t>(at * static_cast<double>(moments - 1) + 0.5);
}

void PlayerBar::Draw(SDL_Renderer* renderer, const Player& player, const MomentNumbers& numbers,
                     std::uint64_t nowMs, Language language) {
  drawn_ = Visible(nowMs) && !player.moments().empty();
  if (!drawn_) return;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  const BarLayout l = LayOutBar(w, h);
  const int u = l.unit;
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  Fill(renderer, l.bar, {17, 17, 17, 230});
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  Button(renderer, l.restart, Icon::Restart, u);
  Button(renderer, l.back, Icon::Back, u);
  Button(renderer, l.play, player.Running() ? Icon::Pause : Icon::Play, u);
  Button(renderer, l.forward, Icon::Forward, u);

  Fill(renderer, l.speed, {170, 170, 170, 255});
  Fill(renderer, {l.speed.x + 2 * u, l.speed.y + 2 * u, l.speed.w - 4 * u, l.speed.h - 4 * u},
       {34, 34, 34, 255});
  static constexpr const char* kSpeedTexts[] = {"x0.25", "x0.5", "x1", "x2", "x4"};
  const std::string speed = kSpeedTexts[player.speed()];
  Text(renderer, speed, l.speed.x + (l.speed.w - static_cast<int>(speed.size()) * 8 * u) / 2,
       l.speed.y + (l.speed.h - 16 * u) / 2, u);

  // The timeline: the phases as stretches of colour, the moment shown as a tall thumb.
  const std::vector<Moment>& moments = player.moments();
  const std::size_t last = std::max<std::size_t>(1, moments.size() - 1);
  const int trackY = l.timeline.y + (l.timeline.h - 12 * u) / 2;
  const auto xOf = [&](std::size_t m) {
    return l.timeline.x + static_cast<int>(static_cast<double>(m) / last * (l.timeline.w - 1));
  };
  Fill(renderer, {l.timeline.x, trackY, l.timeline.w, 12 * u}, {51, 51, 51, 255});
  const std::vector<TimelineMark> marks = TimelineMarks(moments, language);
  for (std::size_t i = 0; i < marks.size(); ++i) {
    const int from = xOf(marks[i].start);
    const int to = i + 1 < marks.size() ? xOf(marks[i + 1].start) : l.timeline.x + l.timeline.w;
    Fill(renderer, {from, trackY, std::max(1, to - from), 12 * u},
         kPhaseColours[static_cast<int>(marks[i].phase)]);
  }
  const int thumb = xOf(player.current());
  Fill(renderer, {thumb - 4 * u, l.timeline.y + 2 * u, 8 * u, l.timeline.h - 4 * u},
       {0, 0, 0, 255});
  Fill(renderer, {thumb - 3 * u, l.timeline.y + 3 * u, 6 * u, l.timeline.h - 6 * u},
       {255, 255, 255, 255});

  std::string where = MomentText(player.At(), language);
  if (where.size() > static_cast<std::size_t>(kLabelChars)) where.resize(kLabelChars);
  Text(renderer, where, l.label.x, l.label.y, u);

  const auto columns = static_cast<std::size_t>(l.numbers.w / (8 * u));
  Text(renderer, MomentShortCp437(numbers, language, columns), l.numbers.x, l.numbers.y, u);
}

}  // namespace vuk
