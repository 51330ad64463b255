// The window's one place for text and controls outside the page: blocks of lines (and,
// for whoever needs them, controls), drawn in the program's own font by the renderer around
// the page, never into it. On an output wider than the page's 4:3 the blocks stand in the
// side strips the page leaves, wrapped to their width; where there are no strips they can
// be shown, at waits only, as a few lines below the page when the screen leaves room there
// (5:4), else as a band over the page's bottom edge (4:3). The text
// is at least 2.5 % of the output's height. The layout is plain arithmetic, apart from SDL.
//
// A block is set by name and replaced whole; the left strip has the blocks of Side::Left
// (the guidance: where the lesson is, what it waits for), the right one those of
// Side::Right (the moment's numbers), each in the order first set. Large numbers are a
// block of size 2 or more; value controls a block's controls, found again by Hit.
#pragma once

#include <SDL.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/window/view.h"

namespace vuk {

enum class PanelSide { Left, Right };

// A control of a block: a boxed label; Hit gives its id. A control `beside` the one before
// it stands on its line, to its right; the last of a line takes what the line has left.
struct PanelControl {
  int id = 0;
  std::string label;  // UTF-8
  bool beside = false;
  bool operator==(const PanelControl&) const = default;
};

struct PanelBlock {
  PanelSide side = PanelSide::Left;
  std::vector<std::string> paragraphs;  // UTF-8, each wrapped on its own lines
  int size = 1;                         // the text's size, in multiples of the panel's
  std::vector<PanelControl> controls;   // below the text, one a line (but those beside)
  bool inBand = true;  // its text in the band too (a block of controls is not: they need strips)
  bool operator==(const PanelBlock&) const = default;
};

// Text in the program's font: code page 437 bytes at a place, each font pixel `unit`
// device pixels wide and high.
struct PanelText {
  int x = 0, y = 0, unit = 1;
  std::string bytes;
  bool operator==(const PanelText&) const = default;
};

struct PanelLayout {
  std::vector<PanelText> texts;
  std::vector<std::pair<SDL_Rect, int>> controls;  // where each control is, and its id
  std::optional<SDL_Rect> band;  // the band's background, when shown as a band
};

// The smallest font unit whose 16 rows are at least 2.5 % of `outputH`.
int PanelUnit(int outputH);

// `utf8` in the program's font: code page 437 bytes, each character the font lacks as the
// nearest it has (θ as Θ, − as -), else '?'.
std::string PanelBytes(std::string_view utf8);

// `bytes` cut into lines of at most `columns`, at blanks where it can.
std::vector<std::string> Wrap(const std::string& bytes, int columns);

class Panel {
 public:
  void Set(const std::string& name, PanelBlock block);
  void Remove(const std::string& name);
  bool empty() const { return blocks_.empty(); }

  // Where everything goes on an output of `outputW` x `outputH` with the page at `page`:
  // in the side strips when they have room; else, with `band`, below the page or over its
  // bottom edge; else nowhere.
  PanelLayout LayOut(int outputW, int outputH, const ViewRect& page, bool band) const;
  // Draws it, and keeps the layout for Hit.
  void Draw(SDL_Renderer* renderer, int outputW, int outputH, const ViewRect& page, bool band);
  // The control drawn last at (x, y) of the output, if any.
  std::optional<int> Hit(int x, int y) const;

 private:
  std::vector<std::pair<std::string, PanelBlock>> blocks_;
  PanelLayout drawn_;
};

// Draws `bytes` in the program's 8 x 16 font in white, each font pixel `unit` device pixels.
void DrawFontText(SDL_Renderer* renderer, const std::string& bytes, int x, int y, int unit);

}  // namespace vuk
