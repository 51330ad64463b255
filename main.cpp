// The program's entry: the command line, then the program on the headless host or, through
// the window module, in a window. The hosts, the run and its outputs live in platform/.
#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <exception>
#include <string_view>
#include <vector>

#include "platform/common/command_line/options.h"
#include "platform/common/play/run.h"
#include "platform/common/command_line/say.h"
#include "platform/headless/host.h"
#include "platform/record/run_as_asked.h"
#ifdef VUK_HAVE_WINDOW
#include "platform/window/loader.h"
#endif

namespace {

// Standard input, output or error closed when the program starts would be the first file it
// opens (the GIF's, say), and a line said would land in it: each is opened on /dev/null.
void OpenClosedStandardFiles() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) != -1) continue;
    const int opened = open("/dev/null", O_RDWR);
    if (opened >= 0 && opened != fd) {
      dup2(opened, fd);
      close(opened);
    }
  }
}

// A write past the file size limit (ulimit -f) or into a closed pipe fails with its error
// (EFBIG, EPIPE) rather than ending the process on the spot: the run then ends as on any
// failed write, with its line, its status and no temporary left; a line said to a closed
// standard error is lost, and the status is as if it had been written.
void FailWritesInsteadOfSignals() {
  std::signal(SIGXFSZ, SIG_IGN);
  std::signal(SIGPIPE, SIG_IGN);
}

// --help and --version: a text that could not be written (a full disk, a closed pipe) is
// status 4, with no line (there is nowhere to say it).
int WriteOut(const std::string& text) {
  const bool written = std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0;
  return written ? vuk::kExitNormal : vuk::kExitFailed;
}

int Main(int argc, char** argv) {
  using namespace vuk;
  auto parsed = ParseOptions(std::vector<std::string_view>(argv + 1, argv + argc));
  if (auto* error = std::get_if<UsageError>(&parsed)) return ReportUsage(error->problem);
  const Options& options = std::get<Options>(parsed);
  if (options.help) return WriteOut(UsageText());
  if (options.version) return WriteOut("vuk " VUK_VERSION "\n");
  if (!options.headless) {
#ifdef VUK_HAVE_WINDOW
    return RunInWindowModule(argc, argv);  // it reads the same command line
#else
    return ReportUsage(
        "this build has no window: run it with --headless and --keys or --keys-file");
#endif
  }
  const HostRun headless = [](const Options& asked, std::vector<ScriptedKey> script,
                              RunRecord& record) {
    return RunHeadless(std::move(script), record, asked.language, asked.lesson, asked.at);
  };
  return RunAsAsked(options, headless);
}

}  // namespace

int main(int argc, char** argv) {
  OpenClosedStandardFiles();
  FailWritesInsteadOfSignals();
  try {
    return Main(argc, argv);
  } catch (const std::exception& fault) {
    vuk::Say(std::string("internal fault: ") + fault.what());
    return vuk::kExitFailed;
  }
}
