// Reading the page's text back: the rows of a whole run at its waits (the prompts, the values
// typed, the result line, the accented letter), and drawings that must not read as text.
#include "platform/common/pictures/screen_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/lines.h"
#include "display/text.h"
#include "platform/common/play/run.h"
#include "platform/common/keys/scripted_keyboard.h"
#include "support/fake_host.h"

namespace vuk {
namespace {

// Keys from a key script; the text rows read at every wait, single-key and entry alike.
class ReadingHost final : public Host {
 public:
  explicit ReadingHost(std::string_view script)
      : keyboard_(std::get<std::vector<ScriptedKey>>(ParseKeyScript(script))) {}

  Key WaitKey(KeyWait why) override {
    rows.push_back(ReadTextRows(TheDisplay().page));
    singleKey.push_back(why == KeyWait::SingleKey);
    if (const std::optional<Key> key = keyboard_.KeyFor(why)) return *key;
    throw ProgramEnd{EndKind::KeysRanOut, {}};
  }
  std::optional<Key> PollKey() override { return keyboard_.Poll(); }
  void DiscardKeys() override { keyboard_.Discard(); }
  void Beep() override {}
  void Pause() override {}
  void ClearStartingDisplay() override {}

  std::vector<std::array<std::string, kRows>> rows;  // at each wait
  std::vector<bool> singleKey;                        // whether that wait was a single key's

 private:
  ScriptedKeyboard keyboard_;
};

// The suggested values: the waits of the introduction, of the entry of YA with "20" typed,
// and of the fixed centrode's first position.
TEST(ScreenText, TheRowsOfTheSuggestedRunAtItsWaits) {
  ReadingHost host("x200\n60\n5\n{Enter}");
  RunProgramOn(host);
  ASSERT_GE(host.rows.size(), 4u);

  const auto& introduction = host.rows[0];
  EXPECT_EQ(introduction[0], "Questo programma permette di visualizzare la base e la rulletta");
  EXPECT_EQ(introduction[7], "l' asta e lo step; in seguito \u00E8 chiesta la distanza del punto P");
  EXPECT_EQ(introduction[5], "");
  EXPECT_EQ(introduction[15], "                       YA");  // a label inside the drawing
  EXPECT_EQ(introduction[27], "                             creato da Talvesi Umbrano  -- giugno 1991");

  // The third wait is the entry's third key: "20" typed, the cursor mark after it.
  EXPECT_EQ(host.rows[3][0], "YA0 <100,200> =? 20");

  std::size_t sweep = 0;  // the first single-key wait after the introduction
  for (std::size_t w = 1; w < host.rows.size(); ++w)
    if (host.singleKey[w]) { sweep = w; break; }
  ASSERT_NE(sweep, 0u);
  const auto& rows = host.rows[sweep];
  EXPECT_EQ(rows[0], "YA0 <100,200> =? 200");
  EXPECT_EQ(rows[1], "XB0 <30 ,100> =? 60                                        Visualizza la base");
  EXPECT_EQ(rows[2], "LUNGHEZZA AB   = 208.8061");
  EXPECT_EQ(rows[4], "STEP <1 ,8>   =? 5");
  for (int r = 5; r < kRows; ++r) EXPECT_EQ(rows[r], "") << "row " << r + 1 << " under the drawing";
}

// Cells that show something other than a character of text read as blanks; text in any
// colour, or in two, reads as itself.
TEST(ScreenText, DrawingsAreNotText) {
  FakeHost host;
  BindDisplay(host);
  SetScreenMode(12);
  const struct {
    const char* what;
    int y;  // a horizontal line across the page at this height of row 2
  } lines[] = {
      {"at the height of '_'", 16 + 13},
      {"at the height of the box line", 16 + 7},
  };
  for (const auto& line : lines) {
    DrawLine(0, line.y, kPageWidth - 1, line.y, 14);
    EXPECT_EQ(ReadTextRows(TheDisplay().page)[1], "") << line.what;
    DrawLine(0, line.y, kPageWidth - 1, line.y, 0);
  }
  DrawGlyph(3, 1, 196, 15);  // box drawing
  DrawGlyph(3, 2, 219, 15);  // the full block
  DrawGlyph(3, 3, 1, 15);    // a control glyph
  DrawGlyph(3, 5, 'A', 4);
  DrawGlyph(3, 6, 'b', 15);
  for (int x = 40; x < 44; ++x)  // the top of the 'b' in another colour
    for (int y = 32; y < 40; ++y)
      if (TheDisplay().page.at(x, y) != 0) TheDisplay().page.at(x, y) = 2;
  DrawGlyph(3, 7, 'c', 15);
  XorGlyph(3, 7, 219, 15);  // the cursor mark over a character
  EXPECT_EQ(ReadTextRows(TheDisplay().page)[2], "    Ab");
}

}  // namespace
}  // namespace vuk
