#include "platform/window/panel.h"

#include <algorithm>

#include "display/font.h"
#include "platform/common/keys/cp437.h"

namespace vuk {
namespace {

constexpr int kGlyphW = 8, kGlyphH = 16;
constexpr int kLineGap = 2;      // font pixels between lines
constexpr int kMargin = 4;       // font pixels around the text of a strip
constexpr int kMinColumns = 10;  // a strip narrower than this many characters is not used
constexpr int kBandLines = 4;    // a band is at most this many lines high

int LineHeight(int unit) { return (kGlyphH + kLineGap) * unit; }

// The paragraphs and controls of `block` laid from (x, y) down in a column `width` wide;
// gives the y below them.
int LayBlock(const PanelBlock& block, int x, int y, int width, int unit, PanelLayout& out) {
  const int u = unit * std::max(1, block.size);
  const int columns = std::max(1, width / (kGlyphW * u));
  for (const std::string& paragraph : block.paragraphs) {
    for (std::string& line : Wrap(PanelBytes(paragraph), columns)) {
      out.texts.push_back({x, y, u, std::move(line)});
      y += LineHeight(u);
    }
  }
  const auto& controls = block.controls;
  for (std::size_t first = 0; first < controls.size();) {
    std::size_t end = first + 1;  // the controls of this line: the first and those beside it
    while (end < controls.size() && controls[end].beside) ++end;
    int cx = x;
    for (std::size_t i = first; i < end; ++i) {
      const int left = x + width - cx;  // what the line has left
      std::string label = PanelBytes(controls[i].label);
      const int fits = std::max(0, left / (kGlyphW * u) - 1);
      label.resize(std::min<std::size_t>(label.size(), static_cast<std::size_t>(fits)));
      const int own = (static_cast<int>(label.size()) + 1) * kGlyphW * u;
      // A control alone is as wide as its label; the last of several takes the line's rest.
      const int w = end - first > 1 && i + 1 == end ? left : std::min(left, own);
      if (w <= 0) break;
      out.controls.emplace_back(SDL_Rect{cx, y, w, (kGlyphH + kLineGap) * u}, controls[i].id);
      out.texts.push_back({cx + kGlyphW * u / 2, y + kLineGap * u / 2, u, std::move(label)});
      cx += w + kGlyphW * u / 2;
    }
    y += LineHeight(u) + kLineGap * u;
    first = end;
  }
  return y;
}

}  // namespace

int PanelUnit(int outputH) {
  // 2.5 % of the height, over the font's 16 rows, rounded up: outputH * 0.025 / 16.
  return std::max(1, (outputH + 639) / 640);
}

std::string PanelBytes(std::string_view utf8) {
  std::string bytes;
  for (std::size_t at = 0; at < utf8.size();) {
    const std::optional<Utf8Char> ch = DecodeUtf8(utf8, at);
    at += ch ? ch->length : 1;
    const char32_t code = Cp437StandIn(ch ? ch->code : U'?');
    const std::optional<std::uint8_t> byte = Cp437FromCodePoint(code);
    bytes += byte && *byte >= 0x20 ? static_cast<char>(*byte) : '?';
  }
  return bytes;
}

std::vector<std::string> Wrap(const std::string& bytes, int columns) {
  std::vector<std::string> lines;
  const auto width = static_cast<std::size_t>(std::max(columns, 1));
  std::size_t at = 0;
  while (at < bytes.size()) {
    while (at < bytes.size() && bytes[at] == ' ') ++at;  // no line starts with a blank
    if (at == bytes.size()) break;
    std::size_t end = std::min(at + width, bytes.size());
    if (end < bytes.size() && bytes[end] != ' ') {
      const std::size_t blank = bytes.rfind(' ', end);
      if (blank != std::string::npos && blank > at) end = blank;  // else a word cut in two
    }
    std::string line = bytes.substr(at, end - at);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    lines.push_back(std::move(line));
    at = end;
  }
  return lines;
}

void Panel::Set(const std::string& name, PanelBlock block) {
  for (auto& [named, kept] : blocks_) {
    if (named == name) {
      kept = std::move(block);
      return;
    }
  }
  blocks_.emplace_back(name, std::move(block));
}

void Panel::Remove(const std::string& name) {
  std::erase_if(blocks_, [&name](const auto& b) { return b.first == name; });
}

PanelLayout Panel::LayOut(int outputW, int outputH, const ViewRect& page, bool band) const {
  PanelLayout out;
  const int u = PanelUnit(outputH);
  const int margin = kMargin * u;
  const int left = page.x, right = outputW - (page.x + page.w);
  const int room = std::min(left, right) - 2 * margin;
  if (room >= kMinColumns * kGlyphW * u) {
    for (const PanelSide side : {PanelSide::Left, PanelSide::Right}) {
      const int x = side == PanelSide::Left ? margin : page.x + page.w + margin;
      int y = margin;
      for (const auto& [name, block] : blocks_) {
        if (block.side != side) continue;
        y = LayBlock(block, x, y, room, u, out) + LineHeight(u);
      }
    }
    std::erase_if(out.texts, [outputH](const PanelText& t) {
      return t.y + kGlyphH * t.unit > outputH;  // below the output: not shown
    });
    return out;
  }
  if (!band || blocks_.empty()) return out;
  // The band: every block's text in a few lines across the page, over its bottom edge.
  const int columns = std::max(1, (page.w - 2 * margin) / (kGlyphW * u));
  // A side's paragraphs run on in one, a middle dot between them.
  std::vector<std::string> lines;
  for (const PanelSide side : {PanelSide::Left, PanelSide::Right}) {
    std::string run;
    for (const auto& [name, block] : blocks_) {
      if (block.side != side || !block.inBand) continue;
      for (const std::string& paragraph : block.paragraphs) {
        run += (run.empty() ? "" : " \xFA ") + PanelBytes(paragraph);
      }
    }
    for (std::string& line : Wrap(run, columns)) lines.push_back(std::move(line));
  }
  if (lines.empty()) return out;  // only blocks kept out of the band
  // Below the page when the screen leaves room there for a line or more (a 5:4 screen),
  // else over the page's bottom edge.
  const int below = outputH - (page.y + page.h);
  const int fitting = below / (kGlyphH * u);
  if (fitting >= 1) {
    lines.resize(std::min(lines.size(), static_cast<std::size_t>(fitting)));
    int y = page.y + page.h + (below - static_cast<int>(lines.size()) * kGlyphH * u) / 2;
    for (std::string& line : lines) {
      out.texts.push_back({page.x + margin, y, u, std::move(line)});
      y += kGlyphH * u;
    }
    return out;
  }
  if (lines.size() > static_cast<std::size_t>(kBandLines)) lines.resize(kBandLines);
  const int h = static_cast<int>(lines.size()) * LineHeight(u) + 2 * margin - kLineGap * u;
  out.band = SDL_Rect{page.x, page.y + page.h - h, page.w, h};
  int y = out.band->y + margin;
  for (std::string& line : lines) {
    out.texts.push_back({page.x + margin, y, u, std::move(line)});
    y += LineHeight(u);
  }
  return out;
}

void Panel::Draw(SDL_Renderer* renderer, int outputW, int outputH, const ViewRect& page,
                 bool band) {
  drawn_ = LayOut(outputW, outputH, page, band);
  if (drawn_.band) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 200);
    SDL_RenderFillRect(renderer, &*drawn_.band);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  }
  SDL_SetRenderDrawColor(renderer, 170, 170, 170, 255);
  for (const auto& [box, id] : drawn_.controls) SDL_RenderDrawRect(renderer, &box);
  for (const PanelText& text : drawn_.texts) {
    DrawFontText(renderer, text.bytes, text.x, text.y, text.unit);
  }
}

std::optional<int> Panel::Hit(int x, int y) const {
  for (const auto& [box, id] : drawn_.controls) {
    if (x >= box.x && x < box.x + box.w && y >= box.y && y < box.y + box.h) return id;
  }
  return std::nullopt;
}

void DrawFontText(SDL_Renderer* renderer, const std::string& bytes, int x, int y, int unit) {
  std::vector<SDL_Rect> dots;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto& glyph = kFont8x16[static_cast<unsigned char>(bytes[i])];
    for (int row = 0; row < kGlyphH; ++row) {
      for (int column = 0; column < kGlyphW; ++column) {
        if ((glyph[row] & (0x80 >> column)) == 0) continue;
        dots.push_back({x + (static_cast<int>(i) * kGlyphW + column) * unit, y + row * unit,
                        unit, unit});
      }
    }
  }
  SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
  SDL_RenderFillRects(renderer, dots.data(), static_cast<int>(dots.size()));
}

}  // namespace vuk
