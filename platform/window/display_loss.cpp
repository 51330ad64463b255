// Xlib's error handlers are the process's, not a connection's: they are set while a window
// is open and the ones before are kept here to be put back.
#include "platform/window/display_loss.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

#include "platform/common/play/run.h"
#include "platform/record/gif_writer.h"

namespace vuk {
namespace {

XErrorHandler previousError = nullptr;
XIOErrorHandler previousIoError = nullptr;
struct sigaction previousPipe {};

[[noreturn]] void EndRun(int status, const char* line) {
  RemoveTemporaries();
  std::fputs(line, stderr);
  _exit(status);  // no destructor may talk to the dead connection
}

// Xlib calls it once the connection is broken; it must not return.
int ConnectionLost(::Display*) {
  EndRun(kExitWindowLost,
         "vuk: the display server took the window away (it closed the connection)\n");
}

// A request the server refused. One for a window or drawable it no longer has means another
// client destroyed the window; the run cannot go on in either case.
int RequestRefused(::Display* display, XErrorEvent* error) {
  char text[128] = "";
  XGetErrorText(display, error->error_code, text, sizeof text);
  char line[256];
  if (error->error_code == BadWindow || error->error_code == BadDrawable) {
    std::snprintf(line, sizeof line, "vuk: the display server took the window away (%s)\n", text);
    EndRun(kExitWindowLost, line);
  }
  std::snprintf(line, sizeof line,
                "vuk: internal fault: the display server refused a request (%s, request %d)\n",
                text, error->request_code);
  EndRun(kExitFailed, line);
}

}  // namespace

void DisplayLossWatch::Start(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (watching_ || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE ||
      info.subsystem != SDL_SYSWM_X11) {
    return;
  }
  previousError = XSetErrorHandler(RequestRefused);
  previousIoError = XSetIOErrorHandler(ConnectionLost);
  // A write to a connection the server has closed would otherwise kill the process with
  // SIGPIPE before Xlib sees the error; ignored, the write fails and ConnectionLost says so.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGPIPE, &ignore, &previousPipe);
  watching_ = true;
}

DisplayLossWatch::~DisplayLossWatch() {
  if (!watching_) return;
  // Where SDL's shutdown has put back handlers of its own, those stay.
  if (const XErrorHandler current = XSetErrorHandler(previousError); current != RequestRefused) {
    XSetErrorHandler(current);
  }
  if (const XIOErrorHandler current = XSetIOErrorHandler(previousIoError);
      current != ConnectionLost) {
    XSetIOErrorHandler(current);
  }
  sigaction(SIGPIPE, &previousPipe, nullptr);
}

}  // namespace vuk
