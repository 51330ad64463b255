// A folder is taken away only by a run that made it (its own mkdir succeeded), holds its
// lock, and finds it empty and still at its name: a run refused because another holds the
// folder never removes it, so the next run cannot lock a fresh folder beside the first.
#include "platform/record/shot_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/record/new_file.h"

namespace vuk {
namespace {

// The path without "." and ".." parts or a trailing slash.
std::string Normal(const std::string& path) {
  std::filesystem::path p = std::filesystem::path(path).lexically_normal();
  return (p.has_filename() ? p : p.parent_path()).string();
}

std::string ParentOf(const std::string& path) {
  const std::string parent = std::filesystem::path(path).parent_path().string();
  return parent.empty() ? "." : parent;
}

// Whether `path` is, without following a link, the directory open as `fd`.
bool IsAt(const std::string& path, int fd) {
  struct stat named {}, held {};
  return ::lstat(path.c_str(), &named) == 0 && ::fstat(fd, &held) == 0 && held.st_nlink > 0 &&
         named.st_dev == held.st_dev && named.st_ino == held.st_ino;
}

// Removes the directory open (and locked) as `fd` if it is empty and still at `path`.
bool RemoveIfEmpty(const std::string& path, int fd) {
  const int parent = ::open(ParentOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (parent < 0) return false;
  struct stat named {}, held {};
  const std::string base = std::filesystem::path(path).filename().string();
  const bool removed =
      ::fstatat(parent, base.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
      ::fstat(fd, &held) == 0 && named.st_dev == held.st_dev && named.st_ino == held.st_ino &&
      ::unlinkat(parent, base.c_str(), AT_REMOVEDIR) == 0;
  ::close(parent);
  return removed;
}

bool IsShot(std::string_view name, const void*) { return ShotNumber(name).has_value(); }

// The tries at opening a folder that another run removes between its making and its lock.
constexpr int kOpenTries = 8;

}  // namespace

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

ShotFolder::~ShotFolder() { Close(); }

void ShotFolder::Close() {
  if (fd_ < 0) return;
  // Under the lock: only an empty folder this run made, still at its name.
  const std::string normal = Normal(path_);
  const bool mine = !made_.empty() && made_.back() == normal;
  const bool removed = mine && RemoveIfEmpty(normal, fd_);
  ::close(fd_);
  fd_ = -1;
  if (!removed) return;
  // The parents it made, innermost first, each while its lock is free (no run's shot folder).
  for (auto p = made_.rbegin() + 1; p != made_.rend(); ++p) {
    const int fd = ::open(p->c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) break;
    const bool gone = ::flock(fd, LOCK_EX | LOCK_NB) == 0 && RemoveIfEmpty(*p, fd);
    ::close(fd);
    if (!gone) break;
  }
}

std::optional<std::string> ShotFolder::Make() {
  const std::string normal = Normal(path_);
  std::string prefix;
  for (const auto& part : std::filesystem::path(normal)) {
    prefix = prefix.empty() ? part.string()
             : prefix.back() == '/' ? prefix + part.string()
                                    : prefix + "/" + part.string();
    if (part == "/" || part == "." || part == "..") continue;
    if (::mkdir(prefix.c_str(), 0777) == 0) {
      made_.push_back(prefix);
    } else if (errno != EEXIST) {
      return "cannot make the shot directory " + path_ + ": " + std::strerror(errno);
    }
  }
  return std::nullopt;
}

std::optional<std::string> ShotFolder::Open(const std::string& directory) {
  Close();
  path_ = directory;
  made_.clear();
  for (int attempt = 0; attempt < kOpenTries; ++attempt) {
    if (auto problem = Make()) return problem;
    fd_ = ::open(Normal(directory).c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd_ < 0) {
      const int reason = errno;
      struct stat status {};
      if (::lstat(Normal(directory).c_str(), &status) == 0 && S_ISLNK(status.st_mode)) {
        return "the shot directory " + directory + " is a symbolic link";
      }
      if (reason == ENOENT) continue;  // removed by another run since it was made
      if (reason == ENOTDIR) {
        return "cannot make the shot directory " + directory + ": " + std::strerror(reason);
      }
      return "cannot open the shot directory " + directory + ": " + std::strerror(reason);
    }
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
      const int reason = errno;
      ::close(fd_);
      fd_ = -1;
      if (reason == EWOULDBLOCK) {
        return "the shot directory " + directory + " is in use by another run of vuk";
      }
      return "cannot lock the shot directory " + directory + ": " + std::strerror(reason);
    }
    if (IsAt(Normal(directory), fd_)) break;
    // Locked once its run had removed it, or swapped meanwhile: the name's folder, again.
    ::close(fd_);
    fd_ = -1;
  }
  if (fd_ < 0) return "the shot directory " + directory + " kept changing while it was opened";
  // Writable: a file made there and taken away again says so before the run starts.
  NewFile probe;
  if (auto problem = probe.CreateIn(fd_, "0000.png", directory + "/0000.png")) {
    Close();
    return "cannot write into the shot directory " + directory + ": " +
           problem->substr(problem->rfind(": ") + 2);
  }
  probe.Discard();
  RemoveStaleTemporaries(fd_, IsShot, nullptr, true);
  return std::nullopt;
}

void ShotFolder::SyncFileSystem() const {
  if (fd_ >= 0) ::syncfs(fd_);
}

int ShotFolder::RemoveBeyond(int last) {
  int removed = 0;
  ForEachName(fd_, [&](const char* name) {
    const std::optional<int> number = ShotNumber(name);
    // unlinkat leaves a directory of that name.
    if (number && *number > last && ::unlinkat(fd_, name, 0) == 0) ++removed;
  });
  return removed;
}

}  // namespace vuk
