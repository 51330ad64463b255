// The introduction page: nine lines of explanation, the suggested values, the credit line and
// the sketch of the guides and the rod, then one key. The services draw; this only orders them.
#include "demo/phases.h"
#include "demo/state.h"
#include "display/keyboard.h"
#include "display/lines.h"
#include "display/text.h"

namespace vuk {

void ShowIntroduction() {
  ClearScreen();
  SetScreenMode(12);

  const LessonTexts& texts = Lesson();
  for (const char* line : texts.explanation) PrintLine(line);

  SetColour(4);
  for (const char* line : texts.suggestion) PrintLine(line);

  SetColour(15);
  Locate(28, 30);
  PrintLine(texts.credit);

  // The sketch: the guides crossing at (200, 330), their arrowheads, the rod AB in red.
  DrawLine(200, 200, 200, 460);
  DrawLine(50, 330, 350, 330);
  DrawLine(190, 200, 210, 200);
  DrawLine(190, 200, 200, 190);
  DrawLine(200, 190, 210, 200);
  DrawLine(350, 320, 350, 340);
  DrawLine(350, 320, 360, 330);
  DrawLine(360, 330, 350, 340);
  DrawLine(200, 250, 250, 330, 4);

  SetColour(3);
  Locate(16, 24);
  PrintLine("YA");
  Locate(22, 32);
  PrintLine("XB");
  SetColour(15);

  LASTKEY = WaitKey();
}

}  // namespace vuk
