// For the window's end-to-end tests: an Xvfb server of the test's own, the program started
// on it in the background, its window found, looked at (pixels back as colour numbers),
// typed into with xdotool, closed as a window manager closes it or taken away by the server.
#pragma once

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "display/page.h"
#include "support/run_vuk.h"
#include "tools/x11/windows.h"

namespace vuk {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

namespace window_x11_detail {

// Starts `argv` with `env` added to the environment, standard input from /dev/null, its
// output into the given descriptors (-1: /dev/null), in `cwd` unless that is empty.
inline pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                   int out = -1, int err = -1, int keepOpen = -1, const std::string& cwd = {}) {
  const pid_t child = fork();
  if (child != 0) return child;
  if (!cwd.empty() && chdir(cwd.c_str()) != 0) _exit(127);
  const int null = open("/dev/null", O_RDWR);
  dup2(null, 0);
  dup2(out >= 0 ? out : null, 1);
  dup2(err >= 0 ? err : null, 2);
  for (int fd = 3; fd < 256; ++fd) {
    if (fd != keepOpen) close(fd);
  }
  for (const std::string& e : env) {
    if (e.find('=') == std::string::npos) unsetenv(e.c_str());  // a bare name: unset it
    else putenv(const_cast<char*>(e.c_str()));
  }
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  execvp(args[0], args.data());
  _exit(127);
}

// Waits for `pid` at most `timeout`; gives its exit status, minus the signal that ended it,
// or nothing (and it is still running) after the timeout.
inline std::optional<int> WaitFor(pid_t pid, milliseconds timeout) {
  const auto end = Clock::now() + timeout;
  for (;;) {
    int wstatus = 0;
    const pid_t done = waitpid(pid, &wstatus, WNOHANG);
    if (done == pid) return WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -WTERMSIG(wstatus);
    if (done < 0 || Clock::now() >= end) return std::nullopt;
    std::this_thread::sleep_for(milliseconds(5));
  }
}

}  // namespace window_x11_detail

// An Xvfb of the test's own, on a free display number, with one screen of w x h.
class VirtualDisplay {
 public:
  VirtualDisplay(int w, int h) {
    using namespace window_x11_detail;
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
      problem_ = "no pipe";
      return;
    }
    const std::string screen = std::to_string(w) + "x" + std::to_string(h) + "x24";
    server_ = Spawn({"Xvfb", "-displayfd", std::to_string(pipeFds[1]), "-screen", "0", screen,
                     "-nolisten", "tcp", "-noreset"},
                    {}, -1, -1, pipeFds[1]);
    close(pipeFds[1]);
    // Xvfb writes its display number when it is ready to take clients.
    std::string number;
    char c;
    while (read(pipeFds[0], &c, 1) == 1 && c != '\n') number.push_back(c);
    close(pipeFds[0]);
    if (number.empty()) {
      problem_ = "Xvfb did not start (is the Debian package xvfb installed?)";
      return;
    }
    name_ = ":" + number;
    // A window may go while the test looks at it: a failed request is no reason to end.
    XSetErrorHandler([](::Display*, XErrorEvent*) { return 0; });
    x_ = XOpenDisplay(name_.c_str());
    if (x_ == nullptr) problem_ = "cannot connect to the Xvfb at " + name_;
  }
  ~VirtualDisplay() {
    if (x_ != nullptr) XCloseDisplay(x_);
    if (server_ > 0) {
      kill(server_, SIGTERM);
      if (!window_x11_detail::WaitFor(server_, milliseconds(2000))) {
        kill(server_, SIGKILL);
        window_x11_detail::WaitFor(server_, milliseconds(2000));
      }
    }
  }
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  // Empty when the server runs; otherwise why not.
  const std::string& problem() const { return problem_; }
  const std::string& name() const { return name_; }
  ::Display* x() const { return x_; }

  // The environment a program needs to run on this display, quietly.
  std::vector<std::string> Environment() const {
    return {"DISPLAY=" + name_, "SDL_AUDIODRIVER=dummy", "MESA_SHADER_CACHE_DISABLE=true"};
  }

  // The top-level window of the program called `name` once it is mapped: titled `name`, or
  // `name` followed by where the lesson is ("vuk · base 3/126 · ...").
  std::optional<Window> FindWindow(const std::string& name, milliseconds timeout) const {
    const auto end = Clock::now() + timeout;
    do {
      if (const std::optional<Window> found = FindTopLevelWindow(x_, name)) return found;
      std::this_thread::sleep_for(milliseconds(5));
    } while (Clock::now() < end);
    return std::nullopt;
  }

  std::optional<std::string> Title(Window window) const { return WindowTitle(x_, window); }

  // Waits until the window is titled `title`; gives the title last seen.
  std::string WaitForTitle(Window window, const std::string& title, milliseconds timeout) const {
    const auto end = Clock::now() + timeout;
    std::string seen;
    do {
      seen = Title(window).value_or("");
      if (seen == title) break;
      std::this_thread::sleep_for(milliseconds(5));
    } while (Clock::now() < end);
    return seen;
  }

  // The window's pixels as 0xRRGGBB, row by row; its size in w and h.
  std::vector<std::uint32_t> Capture(Window window, int& w, int& h) const {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(x_, window, &attributes) == 0) return {};
    w = attributes.width;
    h = attributes.height;
    XImage* image = XGetImage(x_, window, 0, 0, w, h, AllPlanes, ZPixmap);
    if (image == nullptr) return {};
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        pixels[static_cast<std::size_t>(y) * w + x] = XGetPixel(image, x, y) & 0xFFFFFF;
      }
    }
    XDestroyImage(image);
    return pixels;
  }

  // What a window manager sends when the user closes the window.
  void Close(Window window) const {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(x_, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(x_, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(x_, window, False, NoEventMask, &event);
    XFlush(x_);
  }

  // What xkill does: the server closes the connection of the window's client.
  void KillClient(Window window) const {
    XKillClient(x_, window);
    XSync(x_, False);
  }

  // Any client may destroy any window; the program's connection stays open.
  void Destroy(Window window) const {
    XDestroyWindow(x_, window);
    XSync(x_, False);
  }

  // Moves the window to the top left and resizes it, as a user would with the window
  // manager's frame (a window reaching off the screen could not be captured).
  void Resize(Window window, int w, int h) const {
    XMoveResizeWindow(x_, window, 0, 0, static_cast<unsigned>(w), static_cast<unsigned>(h));
    XSync(x_, False);
  }

  // Gives the window the keyboard (there is no window manager to do it).
  void Focus(Window window) const {
    XSetInputFocus(x_, window, RevertToParent, CurrentTime);
    XSync(x_, False);
  }

  // Types `text` into the focused window with xdotool, a line break as the Enter key.
  // (xdotool's type takes every argument after it as text, so one run per piece.)
  bool Type(std::string_view text) const {
    for (std::size_t start = 0; start < text.size();) {
      const std::size_t end = std::min(text.find('\n', start), text.size());
      if (end > start && !Xdotool({"type", "--delay", "1", std::string(text.substr(start, end - start))})) {
        return false;
      }
      // A run of line breaks is one call.
      const std::size_t next = std::min(text.find_first_not_of('\n', end), text.size());
      if (next > end && !Key("Return", static_cast<int>(next - end))) return false;
      start = next;
    }
    return true;
  }

  // Presses the key of X keysym `name` `times` times.
  bool Key(const std::string& name, int times = 1) const {
    std::vector<std::string> args = {"key", "--delay", "1"};
    args.insert(args.end(), static_cast<std::size_t>(times), name);
    return Xdotool(args);
  }

  // Runs xdotool with `args` on this display; true when it succeeded.
  bool Xdotool(std::vector<std::string> args) const {
    using namespace window_x11_detail;
    args.insert(args.begin(), "xdotool");
    const pid_t child = Spawn(args, Environment());
    return WaitFor(child, milliseconds(60000)) == 0;
  }

 private:
  pid_t server_ = -1;
  std::string name_;
  std::string problem_;
  ::Display* x_ = nullptr;
};

// Whether the file at `path` exists within `timeout` (a shot written tells where a run is).
inline bool AppearsWithin(const std::string& path, milliseconds timeout) {
  const auto end = Clock::now() + timeout;
  while (!std::filesystem::exists(path)) {
    if (Clock::now() >= end) return false;
    std::this_thread::sleep_for(milliseconds(5));
  }
  return true;
}

// The fixture of the window's tests: an Xvfb of 1280 x 1024 for the tests of a suite, each
// test skipped when there is none.
class XvfbTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { display_ = std::make_unique<VirtualDisplay>(1280, 1024); }
  static void TearDownTestSuite() { display_.reset(); }
  void SetUp() override {
    if (!display_->problem().empty()) GTEST_SKIP() << "no Xvfb to test on: " << display_->problem();
  }

  static const VirtualDisplay& Xvfb() { return *display_; }

 private:
  static inline std::unique_ptr<VirtualDisplay> display_;
};

// The program running in the background on a virtual display.
class WindowRun {
 public:
  // `env` is added to the test's environment (a bare name is removed from it). Standard
  // output goes to `stdoutFd` when one is given (a terminal, say), else to a file for Out().
  WindowRun(const std::vector<std::string>& env, const ScratchDir& dir,
            std::vector<std::string> args, int stdoutFd = -1)
      : out_(run_vuk_detail::TemporaryFile({})), err_(run_vuk_detail::TemporaryFile({})) {
    args.insert(args.begin(), VUK_BINARY);
    pid_ = window_x11_detail::Spawn(args, env, stdoutFd >= 0 ? stdoutFd : out_, err_, -1,
                                    dir.path());
  }
  ~WindowRun() {
    if (pid_ > 0 && !status_) {
      kill(pid_, SIGKILL);
      window_x11_detail::WaitFor(pid_, milliseconds(2000));
    }
  }
  WindowRun(const WindowRun&) = delete;
  WindowRun& operator=(const WindowRun&) = delete;

  pid_t pid() const { return pid_; }

  // The exit status once it has ended (see WaitFor), or nothing after `timeout`.
  std::optional<int> Wait(milliseconds timeout) {
    if (!status_) status_ = window_x11_detail::WaitFor(pid_, timeout);
    return status_;
  }
  std::string Out() const { return Read(out_); }
  std::string Err() const { return Read(err_); }

 private:
  static std::string Read(int fd) {
    std::string text;
    char buffer[4096];
    for (off_t at = 0;;) {
      const ssize_t n = pread(fd, buffer, sizeof buffer, at);
      if (n <= 0) break;
      text.append(buffer, static_cast<std::size_t>(n));
      at += n;
    }
    return text;
  }

  int out_, err_;
  pid_t pid_ = -1;
  std::optional<int> status_;
};

// A window's pixels read back as a page: every page pixel must be a square of `scale` x
// `scale` device pixels of one palette colour, the page centred in the window. A pixel that
// is not (a blurred or foreign colour) reads as kNoColour.
constexpr std::uint8_t kNoColour = 0xFF;

inline std::vector<std::uint8_t> PageSeen(const std::vector<std::uint32_t>& pixels, int w,
                                          int h, int scale) {
  std::vector<std::uint8_t> page(static_cast<std::size_t>(kPageWidth) * kPageHeight, kNoColour);
  const int left = (w - kPageWidth * scale) / 2, top = (h - kPageHeight * scale) / 2;
  if (pixels.size() != static_cast<std::size_t>(w) * h || left < 0 || top < 0) return page;
  for (int y = 0; y < kPageHeight; ++y) {
    for (int x = 0; x < kPageWidth; ++x) {
      const auto at = [&](int dx, int dy) {
        return pixels[static_cast<std::size_t>(top + y * scale + dy) * w + left + x * scale + dx];
      };
      const std::uint32_t rgb = at(0, 0);
      bool square = true;
      for (int dy = 0; dy < scale && square; ++dy) {
        for (int dx = 0; dx < scale && square; ++dx) square = at(dx, dy) == rgb;
      }
      if (!square) continue;
      for (std::size_t c = 0; c < kPalette.size(); ++c) {
        const Rgb& p = kPalette[c];
        if (rgb == (std::uint32_t{p.r} << 16 | std::uint32_t{p.g} << 8 | p.b)) {
          page[static_cast<std::size_t>(y) * kPageWidth + x] = static_cast<std::uint8_t>(c);
        }
      }
    }
  }
  return page;
}

}  // namespace vuk
