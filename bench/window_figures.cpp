// The window's figures on an Xvfb of its own: time from start to the window and to the first
// page on screen, CPU used while the program waits for a key, and the wall time of the
// ellipsograph sweep of the suggested run (VUK_SUGGESTED_KEYS and its counts, handed over by
// bench/CMakeLists.txt). Usage: window_figures VUK_BINARY [RUNS]
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/scratch_dir.h"
#include "tools/x11/windows.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Starts argv[0], looked up on PATH, with its standard streams on /dev/null. The parent gets the
// child's pid; the child never returns from here. An empty `display` leaves DISPLAY as inherited,
// and `keepOpen` is the one descriptor above 2 that is spared.
pid_t Spawn(const std::vector<std::string>& argv, const std::string& display, int keepOpen = -1) {
  const pid_t child = fork();
  if (child != 0) return child;
  const int null = open("/dev/null", O_RDWR);
  dup2(null, 0);
  dup2(null, 1);
  dup2(null, 2);
  for (int fd = 3; fd < 256; ++fd) {
    if (fd != keepOpen) close(fd);
  }
  if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  execvp(args[0], args.data());
  // Reached only if the exec failed. _exit skips the exit handlers and stdio buffers copied from
  // the parent, which would otherwise run or be written twice.
  _exit(127);
}

// True when this call reaped the child. Without `block`, waitpid gives 0 while the child runs, so
// the answer is false at once.
bool Ended(pid_t pid, bool block = false) {
  int status = 0;
  return waitpid(pid, &status, block ? 0 : WNOHANG) == pid;
}

void Stop(pid_t pid) {
  kill(pid, SIGTERM);
  Ended(pid, true);
}

// The process's user and system time, all threads, in seconds.
double CpuSeconds(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // The second field, the program's name in brackets, may itself hold blanks or brackets, so
  // counting starts after the last ')' and its blank, at field 3.
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string field;
  unsigned long long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14) utime = std::stoull(field);
    if (i == 15) stime = std::stoull(field);
  }
  // Both counts are in clock ticks: at 100 ticks a second, 30 user and 20 system make 0.5 s.
  return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// True when the window shows anything but black (the introduction's text, say).
bool ShowsSomething(Display* x, Window w) {
  XWindowAttributes a;
  if (XGetWindowAttributes(x, w, &a) == 0) return false;
  XImage* image = XGetImage(x, w, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
  if (image == nullptr) return false;
  bool lit = false;
  // Every other row is enough to find text and halves the work; the mask drops the byte above the
  // 24 colour bits.
  for (int y = 0; y < a.height && !lit; y += 2) {
    for (int xx = 0; xx < a.width && !lit; ++xx) lit = (XGetPixel(image, xx, y) & 0xFFFFFF) != 0;
  }
  XDestroyImage(image);
  return lit;
}

// Waits for the name to exist, not for the file to be complete. False if the process ends first.
bool WaitForFile(const std::string& path, pid_t pid) {
  while (!std::filesystem::exists(path)) {
    if (Ended(pid)) return false;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return true;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  // For an even count this is the upper of the middle two: 1, 2, 3, 4 gives 3.
  return v.empty() ? 0 : v[v.size() / 2];
}

// An Xvfb of `size` ("1920x1080"), its display's name in `display`; its pid, or -1.
pid_t StartServer(const std::string& size, std::string& display) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  const pid_t server = Spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                              size + "x24", "-nolisten", "tcp", "-noreset"},
                             "", fds[1]);
  close(fds[1]);
  std::string number;
  for (char c; read(fds[0], &c, 1) == 1 && c != '\n';) number.push_back(c);
  close(fds[0]);
  if (number.empty()) return -1;
  display = ":" + number;
  return server;
}

// The CPU seconds, all threads, of a whole run of `argv` to its end.
double WholeRunCpu(const std::vector<std::string>& argv, const std::string& display) {
  const pid_t pid = Spawn(argv, display);
  int status = 0;
  rusage use{};
  if (wait4(pid, &status, 0, &use) != pid) return 0;
  const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  return seconds(use.ru_utime) + seconds(use.ru_stime);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: window_figures VUK_BINARY [RUNS]\n");
    return 2;
  }
  const std::string vuk = argv[1];
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
  XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });

  int fds[2];
  if (pipe(fds) != 0) return 1;
  const pid_t server = Spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                              "1280x1024x24", "-nolisten", "tcp", "-noreset"},
                             "", fds[1]);
  close(fds[1]);
  std::string number;
  for (char c; read(fds[0], &c, 1) == 1 && c != '\n';) number.push_back(c);
  close(fds[0]);
  if (number.empty()) {
    std::fprintf(stderr, "window_figures: Xvfb did not start\n");
    return 1;
  }
  const std::string display = ":" + number;
  Display* x = XOpenDisplay(display.c_str());
  if (x == nullptr) return 1;

  const vuk::ScratchDir folder;
  const std::string& scratch = folder.path();

  std::vector<double> toWindow, toPage, cpu, sweep;
  for (int run = 0; run < runs; ++run) {
    const std::string shots = scratch + "/s" + std::to_string(run);
    const auto start = Clock::now();
    const pid_t pid = Spawn({vuk, "--scale", "1", "--shots", shots}, display);
    std::optional<Window> window;
    while (!(window = vuk::FindTopLevelWindow(x, "vuk")) && !Ended(pid)) {
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    if (!window) return 1;
    toWindow.push_back(Ms(Clock::now() - start));
    while (!ShowsSomething(x, *window) && !Ended(pid)) {
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    toPage.push_back(Ms(Clock::now() - start));
    // At the introduction's key wait: the program blocks on its events.
    if (!WaitForFile(shots + "/0001.png", pid)) return 1;
    std::this_thread::sleep_for(milliseconds(200));
    const double before = CpuSeconds(pid);
    std::this_thread::sleep_for(milliseconds(5000));
    cpu.push_back((CpuSeconds(pid) - before) / 5.0 * 100.0);
    Stop(pid);
    if (vuk::FindTopLevelWindow(x, "vuk")) std::this_thread::sleep_for(milliseconds(100));
  }
  for (int run = 0; run < std::min(runs, 3); ++run) {
    const std::string shots = scratch + "/k" + std::to_string(run);
    const pid_t pid =
        Spawn({vuk, "--scale", "2", "--keys-file", VUK_SUGGESTED_KEYS, "--shots", shots}, display);
    // At the last moving-centrode wait; its key, the AP entry and the sweep follow.
    char lastWait[16];
    std::snprintf(lastWait, sizeof lastWait, "/%04d.png", VUK_SUGGESTED_LAST_MOVING_SHOT);
    if (!WaitForFile(shots + lastWait, pid)) return 1;
    const auto start = Clock::now();
    Ended(pid, true);
    sweep.push_back(Ms(Clock::now() - start) / 1000.0);
  }
  XCloseDisplay(x);
  Stop(server);

  // A whole lesson in full screen on a 1920 x 1080 projector: the page filled (enlarged three
  // times, then reduced smoothly) against --sharp (twice, letterboxed), in alternating runs.
  std::vector<double> fillCpu, sharpCpu, ratios;
  std::string projector;
  const pid_t big = StartServer("1920x1080", projector);
  if (big < 0) return 1;
  for (int run = 0; run < std::min(runs, 3); ++run) {
    const std::vector<std::string> lesson = {vuk, "--fullscreen", "--auto", "0", "--keys-file",
                                             VUK_SUGGESTED_KEYS};
    std::vector<std::string> sharp = lesson;
    sharp.push_back("--sharp");
    sharpCpu.push_back(WholeRunCpu(sharp, projector));
    fillCpu.push_back(WholeRunCpu(lesson, projector));
    ratios.push_back(fillCpu.back() / std::max(sharpCpu.back(), 1e-6));
  }
  Stop(big);

  std::printf("figure                                         median   (of %d runs)\n", runs);
  std::printf("start to the window mapped                     %7.1f ms\n", Median(toWindow));
  std::printf("start to the introduction on screen            %7.1f ms   target < 100 ms\n",
              Median(toPage));
  std::printf("CPU while waiting 5 s for a key                %7.3f %% of a core   target < 1 %%\n",
              Median(cpu));
  std::printf("ellipsograph sweep, STEP 5 (%d positions)     %7.2f s   target 2 to 3 s at 60 Hz\n",
              VUK_SUGGESTED_FIXED_POSITIONS, Median(sweep));
  std::printf("CPU of the suggested lesson, 1920 x 1080 filled %7.2f s   (--sharp %.2f s)\n",
              Median(fillCpu), Median(sharpCpu));
  std::printf("  filled against --sharp                       %7.2f x   target <= 1.5x\n",
              Median(ratios));
  return 0;
}
