// A file made new and whole: written under a temporary name of its own beside its target
// (created with O_CREAT | O_EXCL | O_NOFOLLOW, so nothing planted under that name is ever
// opened), synced, and renamed over the target only once complete. The older file under the
// target's name stays until the new one replaces it; a temporary is never left behind, not
// even by a process that ends on a signal (RemoveTemporaries).
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace vuk {

// The temporary of `target` ends with this: "0001.png.3f9a06c2.part".
inline constexpr const char* kPartSuffix = ".part";

class NewFile {
 public:
  NewFile() = default;
  NewFile(const NewFile&) = delete;
  NewFile& operator=(const NewFile&) = delete;
  ~NewFile() { Discard(); }

  // Makes the temporary of `target`; gives the reason ("cannot write TARGET: ...") when it
  // cannot.
  std::optional<std::string> Create(const std::string& target);
  bool open() const { return fd_ >= 0; }
  const std::string& target() const { return target_; }

  // Appends `size` bytes; the first failure is kept and given by every later call.
  std::optional<std::string> Write(const void* data, std::size_t size);
  // Syncs the file's data (on a pool thread, say, before Commit).
  std::optional<std::string> Sync();
  // Starts writing the file's data out without waiting for it, and counts it as synced: for
  // the many files of one folder, synced together at the end by SyncFileSystemOf.
  void StartWriteOut();
  // Syncs and closes the file and renames it over the target. After a failure nothing is
  // left under the temporary name and the target is as it was. The folder's entry is synced
  // by SyncFolderOf (once for many files).
  std::optional<std::string> Commit();
  // Drops the temporary; the target is as it was.
  void Discard();

 private:
  std::optional<std::string> Fail(int error);

  std::string target_;
  std::string temporary_;
  int fd_ = -1;
  int slot_ = -1;  // in the table RemoveTemporaries reads
  bool synced_ = false;
  std::optional<std::string> failure_;
};

// Syncs the folder that holds `path`, so that the names given there survive a crash.
void SyncFolderOf(const std::string& path);
// Syncs the whole file system `folder` is on: its files' data and their names.
void SyncFileSystemOf(const std::string& folder);

// Why `target` cannot be written as a new file: it is there, through any symbolic links, and
// is not a regular file (a device, a FIFO, a directory). Nothing when it can.
std::optional<std::string> NotARegularFile(const std::string& target);

// Removes every temporary not yet committed or discarded. Safe in a signal handler and in a
// process about to end without unwinding; only unlinks.
void RemoveTemporaries();

}  // namespace vuk
