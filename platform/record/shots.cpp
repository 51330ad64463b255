// Each shot's file is made and written under its part name on a pool thread, side by side
// with the others; the renames happen one at a time in the order the shots were taken.
#include "platform/record/shots.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace vuk {
namespace {

std::string CannotWrite(const std::string& path, const std::string& why) {
  return "cannot write " + path + ": " + why;
}

// Writes `file` whole under the temporary of `name` in `folder`, its writing out started (a
// sync of each shot made a long run six times slower: the folder is synced once at the end
// of the run); on failure nothing is left.
std::optional<std::string> WriteTemporary(const std::vector<std::uint8_t>& file, int folder,
                                          const std::string& name, const std::string& path,
                                          NewFile& out) {
  if (folder < 0) return CannotWrite(path, "no folder");
  if (auto problem = out.CreateIn(folder, name, path)) return problem;
  if (auto problem = out.Write(file.data(), file.size())) return problem;
  out.StartWriteOut();
  return std::nullopt;
}

// Older shots are held only with descriptors to spare: the shots to come and the GIF need
// their own under a low limit (ulimit -n).
int DescriptorsToHoldBelow() {
  static const int below = [] {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return 1 << 20;
    return static_cast<int>(std::min<rlim_t>(limit.rlim_cur, 1 << 20)) - 64;
  }();
  return below;
}

// A shot: the page packed when it is taken, made into its file on a pool thread, then named
// in turn.
class ShotJob final : public PoolJob {
 public:
  ShotJob(const Page& page, int folder, std::string name, std::string path, int number,
          SparePages& spare, FileReleaser& release, std::string& failure,
          std::atomic<bool>& failed, int& named)
      : packed_(spare.Take()),
        folder_(folder),
        name_(std::move(name)),
        path_(std::move(path)),
        number_(number),
        release_(release),
        spare_(spare),
        failure_(failure),
        failed_(failed),
        named_(named) {
    PackPage(page, *packed_);
  }

  void Work() override {
    try {
      if (auto problem = EncodePng(*packed_, file_)) {
        problem_ = CannotWrite(path_, *problem);
      } else {
        problem_ = WriteTemporary(file_, folder_, name_, path_, out_);
      }
    } catch (const std::exception& fault) {
      problem_ = CannotWrite(path_, fault.what());
    }
    spare_.GiveBack(std::move(packed_));
    // The older shot under this name, held so that the rename only unlinks it: the file
    // system frees it when the last descriptor goes, on the releaser's threads. None when
    // there is no older shot or no descriptor to spare (the rename frees it then).
    if (!problem_) {
      older_ = ::openat(folder_, name_.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
      if (older_ >= DescriptorsToHoldBelow()) {
        ::close(older_);
        older_ = -1;
      }
    }
  }

  // After a failed shot no later one is named: the shots named never have a hole.
  void Finish() override {
    if (failure_.empty() && !problem_) problem_ = out_.Commit();
    if (!failure_.empty() || problem_) {
      out_.Discard();
      if (failure_.empty()) {
        failure_ = *problem_;
        failed_.store(true);
      }
    } else {
      named_ = number_;
    }
    if (older_ >= 0) release_.Release(older_);
    older_ = -1;
  }

 private:
  std::unique_ptr<PackedPage> packed_;
  int folder_;
  std::string name_;
  std::string path_;
  int number_;
  FileReleaser& release_;
  int older_ = -1;
  std::vector<std::uint8_t> file_;
  NewFile out_;
  SparePages& spare_;
  std::string& failure_;
  std::atomic<bool>& failed_;
  int& named_;
  std::optional<std::string> problem_;
};

// The threads that let older shots go: they mostly wait on the file system's journal, and
// four keep the stress run over an older run's shots within a fifth of its time into a new
// folder on two cores, where one left it twice as long (bench/).
constexpr int kReleaserThreads = 4;

// The shots a pool may hold besides those being made: enough that the program need not wait
// for a thread that is between two shots.
constexpr int kHeldPerThread = 2;

}  // namespace

std::optional<std::string> WritePagePng(const Page& page, const std::string& path) {
  const auto packed = std::make_unique_for_overwrite<PackedPage>();
  PackPage(page, *packed);
  std::vector<std::uint8_t> file;
  if (auto problem = EncodePng(*packed, file)) return CannotWrite(path, *problem);
  NewFile out;
  if (auto problem = out.Create(path)) return problem;
  if (auto problem = out.Write(file.data(), file.size())) return problem;
  return out.Commit();
}

std::unique_ptr<PackedPage> SparePages::Take() {
  const std::lock_guard<std::mutex> lock(mutex_);
  if (pages_.empty()) return std::make_unique_for_overwrite<PackedPage>();
  std::unique_ptr<PackedPage> page = std::move(pages_.back());
  pages_.pop_back();
  return page;
}

void SparePages::GiveBack(std::unique_ptr<PackedPage> page) {
  const std::lock_guard<std::mutex> lock(mutex_);
  try {
    pages_.push_back(std::move(page));
  } catch (const std::bad_alloc&) {
    // not kept, then: the next shot makes a new one
  }
}

ShotWriter::ShotWriter(std::string directory, int threads)
    : directory_(std::move(directory)),
      released_(kReleaserThreads),
      pool_(threads, (kHeldPerThread + 1) * std::max(threads, 1)) {}

ShotWriter::~ShotWriter() {
  Wait();
  if (ownsFolder_) ::close(folder_);
}

namespace {

std::string ShotName(int number) {
  char name[32];
  std::snprintf(name, sizeof name, "%04d.png", number);
  return name;
}

}  // namespace

int ShotWriter::Folder() {
  if (folder_ < 0 && folderError_ == 0) {
    folder_ = ::open(directory_.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    folderError_ = folder_ < 0 ? errno : 0;
    ownsFolder_ = folder_ >= 0;
  }
  return folder_;
}

void ShotWriter::Take(const Page& page) {
  if (directory_.empty()) return;
  ++taken_;
  const std::string name = ShotName(taken_);
  const std::string path = directory_ + "/" + name;
  if (Folder() < 0) {
    // As a shot that cannot be written: named in the failure, none named after it.
    Wait();
    if (failure_.empty()) {
      failure_ = CannotWrite(path, std::generic_category().message(folderError_));
      failed_.store(true);
    }
    return;
  }
  pool_.Add(std::make_unique<ShotJob>(page, folder_, name, path, taken_, spare_, released_,
                                      failure_, failed_, named_));
}

void ShotWriter::Wait() {
  pool_.Drain();
}

void ShotWriter::CutBack(int keep) {
  if (keep >= taken_) return;
  Wait();
  most_ = std::max(most_, taken_);
  taken_ = keep;
  named_ = std::min(named_, keep);
}

void ShotWriter::DropStale() {
  if (directory_.empty()) return;
  Wait();
  for (int number = taken_ + 1; number <= most_ && folder_ >= 0; ++number) {
    ::unlinkat(folder_, ShotName(number).c_str(), 0);
  }
  most_ = taken_;
}

}  // namespace vuk
