// The temporaries in use are kept in a fixed table of their own, so that a signal handler can
// remove them without taking a lock or touching the heap.
#include "platform/record/new_file.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace vuk {
namespace {

// Enough for the shots being written at once and the GIF and the state file.
constexpr int kSlots = 64;
enum SlotState : int { kFree, kFilling, kArmed };
struct Slot {
  std::atomic<int> state{kFree};
  char path[PATH_MAX];
};
Slot slots[kSlots];

int Arm(const std::string& path) {
  if (path.size() >= PATH_MAX) return -1;
  for (int i = 0; i < kSlots; ++i) {
    int expected = kFree;
    if (slots[i].state.compare_exchange_strong(expected, kFilling)) {
      std::memcpy(slots[i].path, path.c_str(), path.size() + 1);
      slots[i].state.store(kArmed);
      return i;
    }
  }
  return -1;  // not removed on a signal, then; still removed by Discard
}

void Disarm(int slot) {
  if (slot >= 0) slots[slot].state.store(kFree);
}

std::string Reason(int error) { return std::generic_category().message(error); }

// Eight random hexadecimal digits: a name nobody can plant ahead of time.
std::string RandomTag() {
  unsigned char bytes[4] = {};
  if (getrandom(bytes, sizeof bytes, GRND_NONBLOCK) != sizeof bytes) {
    static std::atomic<unsigned> counter{0};
    const unsigned n = static_cast<unsigned>(getpid()) * 2654435761u + counter++;
    std::memcpy(bytes, &n, sizeof bytes);
  }
  char tag[9];
  std::snprintf(tag, sizeof tag, "%02x%02x%02x%02x", bytes[0], bytes[1], bytes[2], bytes[3]);
  return tag;
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

}  // namespace

std::optional<std::string> NewFile::Fail(int error) {
  if (!failure_) failure_ = "cannot write " + target_ + ": " + Reason(error);
  return failure_;
}

std::optional<std::string> NewFile::Create(const std::string& target) {
  Discard();
  target_ = target;
  failure_.reset();
  synced_ = false;
  for (int attempt = 0; attempt < 16 && fd_ < 0; ++attempt) {
    temporary_ = target + "." + RandomTag() + kPartSuffix;
    fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd_ < 0 && errno != EEXIST) break;
  }
  if (fd_ < 0) {
    const int error = errno;
    temporary_.clear();
    return Fail(error);
  }
  slot_ = Arm(temporary_);
  return std::nullopt;
}

std::optional<std::string> NewFile::Write(const void* data, std::size_t size) {
  if (failure_) return failure_;
  if (fd_ < 0) return Fail(EBADF);
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (std::size_t done = 0; done < size;) {
    const ssize_t wrote = ::write(fd_, bytes + done, size - done);
    if (wrote > 0) {
      done += static_cast<std::size_t>(wrote);
    } else if (wrote == 0) {
      return Fail(EIO);
    } else if (errno != EINTR) {
      return Fail(errno);
    }
  }
  return std::nullopt;
}

std::optional<std::string> NewFile::Sync() {
  if (failure_) return failure_;
  if (fd_ < 0) return Fail(EBADF);
  // A file system that cannot sync (some FUSE ones) says EINVAL: its file still stands.
  if (::fdatasync(fd_) != 0 && errno != EINVAL && errno != EROFS) return Fail(errno);
  synced_ = true;
  return std::nullopt;
}

void NewFile::StartWriteOut() {
  if (failure_ || fd_ < 0) return;
  ::sync_file_range(fd_, 0, 0, SYNC_FILE_RANGE_WRITE);
  synced_ = true;
}

std::optional<std::string> NewFile::Commit() {
  if (!failure_ && !synced_) Sync();
  if (fd_ >= 0) {
    // A delayed write error (a full disk over the network, say) shows at the close.
    if (::close(fd_) != 0 && !failure_) Fail(errno);
    fd_ = -1;
  }
  if (!failure_ && std::rename(temporary_.c_str(), target_.c_str()) != 0) Fail(errno);
  if (failure_) {
    const std::optional<std::string> failure = failure_;
    Discard();
    return failure;
  }
  Disarm(slot_);
  slot_ = -1;
  temporary_.clear();
  return std::nullopt;
}

void NewFile::Discard() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  if (!temporary_.empty()) {
    ::unlink(temporary_.c_str());
    temporary_.clear();
  }
  Disarm(slot_);
  slot_ = -1;
}

void SyncFolderOf(const std::string& path) {
  const int fd = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

void SyncFileSystemOf(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::syncfs(fd);
  ::close(fd);
}

std::optional<std::string> NotARegularFile(const std::string& target) {
  struct stat status {};
  if (::stat(target.c_str(), &status) != 0 || S_ISREG(status.st_mode)) return std::nullopt;
  const char* what = S_ISDIR(status.st_mode)    ? "a directory"
                     : S_ISFIFO(status.st_mode) ? "a FIFO"
                     : S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode) ? "a device"
                     : S_ISSOCK(status.st_mode)                           ? "a socket"
                                                                           : "not a regular file";
  return target + " is " + what + ", not a regular file";
}

void RemoveTemporaries() {
  for (Slot& slot : slots) {
    if (slot.state.load() == kArmed) ::unlink(slot.path);
  }
}

}  // namespace vuk
