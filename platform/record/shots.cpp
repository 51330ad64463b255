// Each shot's file is made and written under its part name on a pool thread, side by side
// with the others; the renames happen one at a time in the order the shots were taken.
#include "platform/record/shots.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace vuk {
namespace {

std::string CannotWrite(const std::string& path, const std::string& why) {
  return "cannot write " + path + ": " + why;
}

// The path without "." and ".." parts or a trailing slash, for comparing.
std::filesystem::path Normal(const std::string& path) {
  std::filesystem::path p = std::filesystem::path(path).lexically_normal();
  return p.has_filename() ? p : p.parent_path();
}

// Writes `file` whole under the temporary of `path`, its writing out started (a sync of each
// shot made a long run six times slower: the folder is synced once at the end of the run);
// on failure nothing is left.
std::optional<std::string> WriteTemporary(const std::vector<std::uint8_t>& file,
                                          const std::string& path, NewFile& out) {
  if (auto problem = out.Create(path)) return problem;
  if (auto problem = out.Write(file.data(), file.size())) return problem;
  out.StartWriteOut();
  return std::nullopt;
}

// A shot: the page packed when it is taken, made into its file on a pool thread, then named
// in turn.
class ShotJob final : public PoolJob {
 public:
  ShotJob(const Page& page, std::string path, int number, SparePages& spare,
          std::string& failure, std::atomic<bool>& failed, int& named)
      : packed_(spare.Take()),
        path_(std::move(path)),
        number_(number),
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
        problem_ = WriteTemporary(file_, path_, out_);
      }
    } catch (const std::exception& fault) {
      problem_ = CannotWrite(path_, fault.what());
    }
    spare_.GiveBack(std::move(packed_));
  }

  // After a failed shot no later one is named: the shots named never have a hole.
  void Finish() override {
    if (!failure_.empty()) {
      out_.Discard();
      return;
    }
    if (!problem_) problem_ = out_.Commit();
    if (problem_) {
      out_.Discard();
      failure_ = *problem_;
      failed_.store(true);
    } else {
      named_ = number_;
    }
  }

 private:
  std::unique_ptr<PackedPage> packed_;
  std::string path_;
  int number_;
  std::vector<std::uint8_t> file_;
  NewFile out_;
  SparePages& spare_;
  std::string& failure_;
  std::atomic<bool>& failed_;
  int& named_;
  std::optional<std::string> problem_;
};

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

std::optional<int> ShotNumber(std::string_view name) {
  constexpr std::string_view kPng = ".png";
  if (!name.ends_with(kPng)) return std::nullopt;
  const std::string_view digits = name.substr(0, name.size() - kPng.size());
  if (digits.size() < 4 || digits.size() > 9) return std::nullopt;
  int number = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    number = number * 10 + (c - '0');
  }
  return number;
}

ShotFolder::~ShotFolder() {
  if (fd_ >= 0) close(fd_);
  // rmdir takes only an empty folder: anything put there meanwhile stays.
  if (made_.empty()) return;
  for (std::filesystem::path p = Normal(path_); !p.empty(); p = p.parent_path()) {
    if (rmdir(p.c_str()) != 0 || p == made_) break;
  }
}

std::optional<std::string> ShotFolder::Open(const std::string& directory) {
  path_ = directory;
  std::error_code error;
  // The outermost missing folder, to take away again if the run leaves it empty.
  std::filesystem::path missing;
  for (std::filesystem::path p = Normal(directory);
       !p.empty() && p != p.root_path() && !std::filesystem::exists(p, error);
       p = p.parent_path()) {
    missing = p;
  }
  std::filesystem::create_directories(directory, error);
  if (error) return "cannot make the shot directory " + directory + ": " + error.message();
  if (!missing.empty()) made_ = missing.string();
  if (!std::filesystem::is_directory(directory, error)) {
    return "the shot directory " + directory + " is not a directory";
  }
  fd_ = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_ < 0) return "cannot open the shot directory " + directory + ": " + std::strerror(errno);
  if (flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    const int reason = errno;
    close(fd_);
    fd_ = -1;
    if (reason == EWOULDBLOCK) {
      return "the shot directory " + directory + " is in use by another run of vuk";
    }
    return "cannot lock the shot directory " + directory + ": " + std::strerror(reason);
  }
  // Writable: a file made there and taken away again says so before the run starts.
  NewFile probe;
  if (auto problem = probe.Create(directory + "/0000.png")) {
    return "cannot write into the shot directory " + directory + ": " +
           problem->substr(problem->rfind(": ") + 2);
  }
  return std::nullopt;
}

int ShotFolder::RemoveBeyond(int last) {
  int removed = 0;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(path_, error)) {
    const std::optional<int> number = ShotNumber(entry.path().filename().string());
    if (!number || *number <= last || entry.is_directory(error)) continue;
    if (unlink(entry.path().c_str()) == 0) ++removed;
  }
  return removed;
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
      pool_(threads, (kHeldPerThread + 1) * std::max(threads, 1)) {}

namespace {

std::string ShotPath(const std::string& directory, int number) {
  char name[32];
  std::snprintf(name, sizeof name, "/%04d.png", number);
  return directory + name;
}

}  // namespace

void ShotWriter::Take(const Page& page) {
  if (directory_.empty()) return;
  ++taken_;
  pool_.Add(std::make_unique<ShotJob>(page, ShotPath(directory_, taken_), taken_, spare_,
                                      failure_, failed_, named_));
}

void ShotWriter::Restart() {
  Wait();
  most_ = std::max(most_, taken_);
  taken_ = 0;
  named_ = 0;
  failure_.clear();
  failed_.store(false);
}

void ShotWriter::DropStale() {
  if (directory_.empty()) return;
  for (int number = taken_ + 1; number <= most_; ++number) {
    std::remove(ShotPath(directory_, number).c_str());
  }
  most_ = taken_;
}

}  // namespace vuk
