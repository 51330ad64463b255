// Tests that every output synced at its end syncs the folder it was written into, held open
// from the start, and not the folder found again under the same path: a folder renamed and
// replaced while the file is written must not have the newcomer synced in its place. The
// folder syncs are seen by an fsync of this test program's own, which notes the directory
// each one is given and then syncs it as the C library would.
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "display/host.h"
#include "display/page.h"
#include "platform/record/gif_writer.h"
#include "platform/record/moment_files.h"
#include "platform/record/state_file.h"
#include "platform/record/worksheet_file.h"
#include "support/scratch_dir.h"

namespace {

struct Identity {
  dev_t device;
  ino_t inode;
  bool operator==(const Identity&) const = default;
};

std::mutex syncedLock;
std::vector<Identity> syncedFolders;

Identity IdentityOf(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return {0, 0};
  return {status.st_dev, status.st_ino};
}

std::vector<Identity> TakeSyncedFolders() {
  const std::lock_guard hold(syncedLock);
  return std::exchange(syncedFolders, {});
}

}  // namespace

extern "C" int fsync(int fd) {
  struct stat status {};
  if (::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode)) {
    const std::lock_guard hold(syncedLock);
    syncedFolders.push_back({status.st_dev, status.st_ino});
  }
  using Fsync = int (*)(int);
  static const auto real = reinterpret_cast<Fsync>(::dlsym(RTLD_NEXT, "fsync"));
  return real != nullptr ? real(fd) : 0;
}

namespace vuk {
namespace {

namespace fs = std::filesystem;

TEST(FolderSync, AnOutputSyncsTheFolderItWasWrittenIntoThoughItWasRenamed) {
  // Each makes its file at `target`, waits for `meanwhile`, then ends it.
  using Writer = std::function<std::optional<std::string>(const std::string& target,
                                                          const std::function<void()>& meanwhile)>;
  const auto madeThenEnded = [](auto end) {
    return [end](const std::string& target, const std::function<void()>& meanwhile) {
      NewFile file;
      if (auto problem = file.Create(target)) return problem;
      meanwhile();
      return end(file);
    };
  };
  const struct {
    const char* name;
    Writer write;
  } writers[] = {
      {"numbers.csv",
       madeThenEnded([](NewFile& file) { return WriteWhole(file, "moment,x\n1,2\n"); })},
      {"worksheet.pdf", madeThenEnded([](NewFile& file) {
         SheetLine line;
         line.x2 = line.y2 = 100;
         Sheet sheet;
         sheet.pages.push_back({{line}, {}});
         return WriteWorksheet(file, sheet, WorksheetFormat::Pdf);
       })},
      {"state.json", madeThenEnded([](NewFile& file) {
         return WriteStateFile(file, ProgramEnd{}, 0);
       })},
      {"run.gif",
       [](const std::string& target, const std::function<void()>& meanwhile) {
         GifWriter gif(1);
         if (auto problem = gif.Open(target)) return problem;
         gif.Add(Page{});
         gif.SetDelay(10);
         meanwhile();
         return gif.Finish();
       }},
  };
  for (const auto& w : writers) {
    SCOPED_TRACE(w.name);
    const ScratchDir dir;
    fs::create_directory(dir.File("out"));
    const Identity written = IdentityOf(dir.File("out"));
    TakeSyncedFolders();
    const std::optional<std::string> problem =
        w.write(dir.File("out/") + w.name, [&dir] {
          fs::rename(dir.File("out"), dir.File("moved"));
          fs::create_directory(dir.File("out"));
        });
    ASSERT_FALSE(problem) << *problem;
    EXPECT_TRUE(fs::is_regular_file(dir.File("moved/") + w.name));
    EXPECT_TRUE(fs::is_empty(dir.File("out")));
    const Identity newcomer = IdentityOf(dir.File("out"));
    const std::vector<Identity> synced = TakeSyncedFolders();
    EXPECT_TRUE(std::ranges::count(synced, written) > 0) << "the folder written into was not synced";
    EXPECT_TRUE(std::ranges::count(synced, newcomer) == 0)
        << "the folder now under the path was synced";
  }
}

}  // namespace
}  // namespace vuk
