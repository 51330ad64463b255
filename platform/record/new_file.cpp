// The temporaries in use are kept in a fixed table of their own (their folder's descriptor
// and their name), so that a signal handler can remove them without taking a lock or
// touching the heap.
#include "platform/record/new_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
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
  int folder = -1;
  char name[NAME_MAX + 1];
};
Slot slots[kSlots];

int Arm(int folder, const std::string& name) {
  if (name.size() > NAME_MAX) return -1;
  for (int i = 0; i < kSlots; ++i) {
    int expected = kFree;
    if (slots[i].state.compare_exchange_strong(expected, kFilling)) {
      slots[i].folder = folder;
      std::memcpy(slots[i].name, name.c_str(), name.size() + 1);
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

constexpr std::size_t kTagDigits = 8;

// Eight random hexadecimal digits: a name nobody can plant ahead of time.
std::string RandomTag() {
  unsigned char bytes[4] = {};
  if (getrandom(bytes, sizeof bytes, GRND_NONBLOCK) != sizeof bytes) {
    static std::atomic<unsigned> counter{0};
    const unsigned n = static_cast<unsigned>(getpid()) * 2654435761u + counter++;
    std::memcpy(bytes, &n, sizeof bytes);
  }
  char tag[kTagDigits + 1];
  std::snprintf(tag, sizeof tag, "%02x%02x%02x%02x", bytes[0], bytes[1], bytes[2], bytes[3]);
  return tag;
}

// The folder of `path` and its last part: "a/b" is "a" and "b", "b" is "." and "b".
std::pair<std::string, std::string> Split(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return {".", path};
  return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

const char* KindOf(mode_t mode) {
  return S_ISDIR(mode)                      ? "a directory"
         : S_ISFIFO(mode)                   ? "a FIFO"
         : S_ISCHR(mode) || S_ISBLK(mode)   ? "a device"
         : S_ISSOCK(mode)                   ? "a socket"
                                            : "not a regular file";
}

// NotARegularFile for `name` in `folder`.
std::optional<std::string> NotARegularFileAt(int folder, const std::string& name,
                                             const std::string& shown) {
  struct stat status {};
  if (::fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
  if (S_ISLNK(status.st_mode)) {
    return shown + " is a symbolic link, and no output is written through one";
  }
  if (S_ISREG(status.st_mode)) return std::nullopt;
  return shown + " is " + KindOf(status.st_mode) + ", not a regular file";
}

// Whether `name` in `folder` is still the file open as `fd`.
bool StillNamed(int folder, const char* name, int fd) {
  struct stat named {}, held {};
  return ::fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && ::fstat(fd, &held) == 0 &&
         named.st_dev == held.st_dev && named.st_ino == held.st_ino;
}

bool SameName(std::string_view name, const void* with) {
  return name == *static_cast<const std::string*>(with);
}

}  // namespace

bool IsTemporaryOf(std::string_view entry, std::string_view target) {
  const std::string_view suffix = kPartSuffix;
  if (entry.size() != target.size() + 1 + kTagDigits + suffix.size() ||
      !entry.starts_with(target) || entry[target.size()] != '.' || !entry.ends_with(suffix)) {
    return false;
  }
  for (const char c : entry.substr(target.size() + 1, kTagDigits)) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

void ForEachName(int folder, const std::function<void(const char* name)>& each) {
  const int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listing < 0) return;
  DIR* entries = ::fdopendir(listing);
  if (entries == nullptr) {
    ::close(listing);
    return;
  }
  for (const dirent* entry; (entry = ::readdir(entries)) != nullptr;) each(entry->d_name);
  ::closedir(entries);
}

int RemoveStaleTemporaries(int folder, bool (*isTarget)(std::string_view name, const void* with),
                           const void* with, bool folderLocked) {
  const std::size_t tail = 1 + kTagDigits + std::strlen(kPartSuffix);
  int removed = 0;
  ForEachName(folder, [&](const char* entry) {
    const std::string_view name = entry;
    if (name.size() <= tail || !IsTemporaryOf(name, name.substr(0, name.size() - tail)) ||
        !isTarget(name.substr(0, name.size() - tail), with)) {
      return;
    }
    if (folderLocked) {
      removed += ::unlinkat(folder, entry, 0) == 0;
      return;
    }
    // Its writer locks it from the moment it is made: a lock that can be taken is a dead one's.
    const int fd = ::openat(folder, entry, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    struct stat status {};
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0 && StillNamed(folder, entry, fd) &&
        ::unlinkat(folder, entry, 0) == 0) {
      ++removed;
    }
    ::close(fd);
  });
  return removed;
}

std::optional<std::string> NewFile::Fail(int error) {
  if (!failure_) failure_ = "cannot write " + target_ + ": " + Reason(error);
  return failure_;
}

NewFile::~NewFile() {
  Discard();
  CloseFolder();
}

void NewFile::CloseFolder() {
  if (ownsFolder_ && folder_ >= 0) ::close(folder_);
  folder_ = -1;
  ownsFolder_ = false;
}

std::optional<std::string> NewFile::Create(const std::string& target) {
  Discard();
  CloseFolder();
  target_ = target;
  failure_.reset();
  synced_ = false;
  const auto [folder, name] = Split(target);
  name_ = name;
  if (name.empty() || name == "." || name == "..") return Fail(EISDIR);
  folder_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder_ < 0) return Fail(errno);
  ownsFolder_ = true;
  if (auto refused = NotARegularFileAt(folder_, name_, target_)) {
    failure_ = *refused;
    return failure_;
  }
  RemoveStaleTemporaries(folder_, SameName, &name_, false);
  return MakeTemporary(true);
}

std::optional<std::string> NewFile::CreateIn(int folder, const std::string& name,
                                             const std::string& shown) {
  Discard();
  CloseFolder();
  target_ = shown;
  name_ = name;
  failure_.reset();
  synced_ = false;
  folder_ = folder;
  return MakeTemporary(false);
}

std::optional<std::string> NewFile::MakeTemporary(bool ownLock) {
  for (int attempt = 0; attempt < 16 && fd_ < 0; ++attempt) {
    temporary_ = name_ + "." + RandomTag() + kPartSuffix;
    fd_ = ::openat(folder_, temporary_.c_str(),
                   O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd_ < 0 && errno != EEXIST) break;
    if (fd_ < 0 || !ownLock) continue;
    // Between the open and the lock another run may take it for a dead one's and remove it:
    // then it is made again under another name.
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0 || !StillNamed(folder_, temporary_.c_str(), fd_)) {
      ::close(fd_);
      fd_ = -1;
    }
  }
  if (fd_ < 0) {
    const int error = errno;
    temporary_.clear();
    return Fail(error);
  }
  slot_ = Arm(folder_, temporary_);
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

std::optional<std::string> NewFile::Truncate(std::size_t size) {
  if (failure_) return failure_;
  if (fd_ < 0) return Fail(EBADF);
  const auto length = static_cast<off_t>(size);
  if (::ftruncate(fd_, length) != 0 || ::lseek(fd_, length, SEEK_SET) != length) {
    return Fail(errno);
  }
  synced_ = false;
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
  if (!failure_ && ::renameat(folder_, temporary_.c_str(), folder_, name_.c_str()) != 0) {
    Fail(errno);
  }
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

void NewFile::SyncFolder() {
  if (folder_ >= 0) ::fsync(folder_);
}

void NewFile::Discard() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  if (!temporary_.empty()) {
    ::unlinkat(folder_, temporary_.c_str(), 0);
    temporary_.clear();
  }
  Disarm(slot_);
  slot_ = -1;
  if (!ownsFolder_) folder_ = -1;  // the caller's: not to be used once it is done with
}

std::optional<std::string> NotARegularFile(const std::string& target) {
  const auto [folder, name] = Split(target);
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;  // said when it is written
  std::optional<std::string> problem =
      name.empty() || name == "." || name == ".."
          ? std::optional<std::string>(target + " is a directory, not a regular file")
          : NotARegularFileAt(fd, name, target);
  ::close(fd);
  return problem;
}

void RemoveTemporaries() {
  for (Slot& slot : slots) {
    if (slot.state.load() == kArmed) ::unlinkat(slot.folder, slot.name, 0);
  }
}

}  // namespace vuk
