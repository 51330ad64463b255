// Each shot's file is made and written under its part name on a pool thread, side by side
// with the others; the renames happen one at a time in the order the shots were taken.
#include "platform/record/shots.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace vuk {
namespace {

std::string CannotWrite(const std::string& path, const std::string& why) {
  return "cannot write " + path + ": " + why;
}

std::string CannotWrite(const std::string& path, int error) {
  return CannotWrite(path, std::generic_category().message(error));
}

std::string PartName(const std::string& path) { return path + kPartSuffix; }

// Writes `file` whole under the part name of `path`; when it cannot, nothing is left there.
std::optional<std::string> WritePart(const std::vector<std::uint8_t>& file,
                                     const std::string& path) {
  const std::string part = PartName(path);
  const int fd = open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return CannotWrite(path, errno);
  std::optional<std::string> problem;
  for (std::size_t done = 0; done < file.size() && !problem;) {
    const ssize_t wrote = write(fd, file.data() + done, file.size() - done);
    if (wrote > 0) {
      done += static_cast<std::size_t>(wrote);
    } else if (wrote < 0 && errno != EINTR) {
      problem = CannotWrite(path, errno);
    }
  }
  // A delayed write error (a full disk over the network, say) shows at the close.
  if (close(fd) != 0 && !problem) problem = CannotWrite(path, errno);
  if (problem) unlink(part.c_str());
  return problem;
}

// Gives the part file of `path` its name; when it cannot, the part file goes.
std::optional<std::string> NamePart(const std::string& path) {
  const std::string part = PartName(path);
  if (std::rename(part.c_str(), path.c_str()) == 0) return std::nullopt;
  const int error = errno;
  unlink(part.c_str());
  return CannotWrite(path, error);
}

// A shot: the page packed when it is taken, made into its file on a pool thread, then named
// in turn.
class ShotJob final : public PoolJob {
 public:
  ShotJob(const Page& page, std::string path, SparePages& spare, std::string& failure)
      : packed_(spare.Take()), path_(std::move(path)), spare_(spare), failure_(failure) {
    PackPage(page, *packed_);
  }

  void Work() override {
    try {
      if (auto problem = EncodePng(*packed_, file_)) {
        problem_ = CannotWrite(path_, *problem);
      } else {
        // An earlier run's shot under the name goes first, here where the threads wait for
        // the disk side by side: ext4 writes a file renamed over another out at once, which
        // made a run over the shots of an earlier one a third slower. A directory in the way
        // stays, and the rename says so.
        unlink(path_.c_str());
        problem_ = WritePart(file_, path_);
      }
    } catch (const std::exception& fault) {
      problem_ = CannotWrite(path_, fault.what());
    }
    spare_.GiveBack(std::move(packed_));
  }

  void Finish() override {
    if (!problem_) problem_ = NamePart(path_);
    if (problem_ && failure_.empty()) failure_ = *problem_;
  }

 private:
  std::unique_ptr<PackedPage> packed_;
  std::string path_;
  std::vector<std::uint8_t> file_;
  SparePages& spare_;
  std::string& failure_;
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
  if (auto problem = WritePart(file, path)) return problem;
  return NamePart(path);
}

std::optional<std::string> PrepareShotDirectory(const std::string& directory) {
  std::error_code error;
  std::filesystem::create_directories(directory, error);
  if (error) return "cannot make the shot directory " + directory + ": " + error.message();
  if (!std::filesystem::is_directory(directory, error)) {
    return "the shot directory " + directory + " is not a directory";
  }
  return std::nullopt;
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
  pool_.Add(std::make_unique<ShotJob>(page, ShotPath(directory_, ++taken_), spare_, failure_));
}

void ShotWriter::Restart() {
  Wait();
  most_ = std::max(most_, taken_);
  taken_ = 0;
  failure_.clear();
}

void ShotWriter::DropStale() {
  if (directory_.empty()) return;
  for (int number = taken_ + 1; number <= most_; ++number) {
    std::remove(ShotPath(directory_, number).c_str());
  }
  most_ = taken_;
}

}  // namespace vuk
