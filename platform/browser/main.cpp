// The web page's program: the keyboard callbacks, one run of the demonstration after another
// (each from a fresh display and shared state), and what the page is told at the end.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>

#include "display/host.h"
#include "platform/browser/host.h"
#include "platform/browser/keys.h"
#include "platform/common/run.h"

namespace vuk {
namespace {

BrowserHost host;

EM_JS(int, HoldAtEnd, (), { return VukPage.hold ? 1 : 0; });
EM_JS(void, ReportRunning, (), { VukPage.running(); });
EM_JS(void, ReportEnd, (int error, const char* message),
      { VukPage.ended(error ? "error" : "normal", UTF8ToString(message)); });
EM_ASYNC_JS(void, WaitForRunAgain, (), { await VukPage.runAgainRequested(); });

// A key for the program is taken from the browser (no Backspace navigation, no focus moved by
// Tab); everything else, and every key while no run is on, stays the browser's.
EM_BOOL OnKeyDown(int, const EmscriptenKeyboardEvent* event, void*) {
  if (!host.running()) return EM_FALSE;
  const auto key = KeyOfEvent(event->key, {event->ctrlKey != 0, event->altKey != 0,
                                           event->shiftKey != 0, event->metaKey != 0});
  if (!key) return EM_FALSE;
  host.Press(*key);
  return EM_TRUE;
}

// One run, from the introduction page to the end. With the page's `hold` the last picture
// stays until a key; then the empty text display, as at every end.
void RunOnce() {
  host.StartRun();
  ReportRunning();
  const ProgramEnd end = RunProgramOn(host);
  if (HoldAtEnd()) {
    host.DiscardKeys();
    host.WaitKey(KeyWait::SingleKey);
  }
  host.EndRun();
  ReportEnd(end.kind == EndKind::Error, end.message.c_str());
}

}  // namespace
}  // namespace vuk

// Never returns once running: after each run the page offers to run again.
int main() {
  if (emscripten_set_keydown_callback("#screen", nullptr, EM_FALSE, vuk::OnKeyDown) !=
      EMSCRIPTEN_RESULT_SUCCESS) {
    std::fputs("vuk: the page has no canvas #screen to take the keyboard from\n", stderr);
    return 1;
  }
  for (;;) {
    vuk::RunOnce();
    vuk::WaitForRunAgain();
  }
}
