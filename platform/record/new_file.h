// A file made new and whole: written under a temporary name of its own beside its target
// (created with O_CREAT | O_EXCL | O_NOFOLLOW, so nothing planted under that name is ever
// opened), synced, and renamed over the target only once complete. The target's folder is
// opened once and held: the temporary, the rename and any removal happen in that folder
// (openat, renameat, unlinkat), so a folder renamed or swapped for a link meanwhile can
// redirect none of them. The older file under the target's name stays until the new one
// replaces it; a temporary is never left behind, not even by a process that ends on a signal
// (RemoveTemporaries), and one left by a killed process is removed by the next run that
// writes the same target (RemoveStaleTemporaries).
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vuk {

// The temporary of `target` ends with this: "0001.png.3f9a06c2.part".
inline constexpr const char* kPartSuffix = ".part";

class NewFile {
 public:
  NewFile() = default;
  NewFile(const NewFile&) = delete;
  NewFile& operator=(const NewFile&) = delete;
  ~NewFile();

  // Makes the temporary of `target` in its folder; gives the reason ("cannot write TARGET:
  // ...") when it cannot, and refuses a target that is a symbolic link or is there and is no
  // regular file (NotARegularFile). The temporary holds a lock (flock) of its own while it
  // is written, so that a later run knows it for a killed run's; stale temporaries of
  // `target` are removed first.
  std::optional<std::string> Create(const std::string& target);
  // The same for `name` in `folder`, a folder descriptor the caller holds open until Commit
  // or Discard (the locked shot folder: no lock of the file's own, no removal of others);
  // `shown` is the target's name in messages.
  std::optional<std::string> CreateIn(int folder, const std::string& name,
                                      const std::string& shown);
  bool open() const { return fd_ >= 0; }
  const std::string& target() const { return target_; }
  // The held folder and the target's name in it, while the file is open.
  int folder() const { return folder_; }
  const std::string& name() const { return name_; }

  // Appends `size` bytes; the first failure is kept and given by every later call.
  std::optional<std::string> Write(const void* data, std::size_t size);
  // Cuts the file back to its first `size` bytes; the next Write appends after them.
  std::optional<std::string> Truncate(std::size_t size);
  // Syncs the file's data (on a pool thread, say, before Commit).
  std::optional<std::string> Sync();
  // Starts writing the file's data out without waiting for it, and counts it as synced: for
  // the many files of one folder, synced together at the end (ShotFolder::SyncFileSystem).
  void StartWriteOut();
  // Syncs and closes the file and renames it over the target. After a failure nothing is
  // left under the temporary name and the target is as it was. The folder's entry is synced
  // by SyncFolder (once for many files).
  std::optional<std::string> Commit();
  // Syncs the folder of the file committed last, so that its name survives a crash.
  void SyncFolder();
  // Drops the temporary; the target is as it was.
  void Discard();

 private:
  std::optional<std::string> Fail(int error);
  std::optional<std::string> MakeTemporary(bool ownLock);
  void CloseFolder();

  std::string target_;
  std::string name_;       // the target's last part, in folder_
  std::string temporary_;  // in folder_
  int folder_ = -1;
  bool ownsFolder_ = false;
  int fd_ = -1;
  int slot_ = -1;  // in the table RemoveTemporaries reads
  bool synced_ = false;
  std::optional<std::string> failure_;
};

// Why `target` cannot be written as a new file: it is a symbolic link (whatever it names:
// /dev/stdin, /proc/self/fd/1, a link to a file or to nothing; an output is never written
// through one, as the rename would replace the link and not what it names), or it is there
// and is not a regular file (a device, a FIFO, a directory). Nothing when it can.
std::optional<std::string> NotARegularFile(const std::string& target);

// Whether `entry` is the name of a temporary of `target`'s name: target + "." + 8 hex digits
// + ".part".
bool IsTemporaryOf(std::string_view entry, std::string_view target);

// Calls `each` with every name in `folder` (a descriptor), "." and ".." too.
void ForEachName(int folder, const std::function<void(const char* name)>& each);

// Removes the temporaries in `folder` (a descriptor) whose target's name passes `isTarget`
// and that no live process can own: with `folderLocked` (the caller holds the folder's
// lock, under which every temporary there is made), all of them; otherwise only those whose
// own lock can be taken. Gives how many went.
int RemoveStaleTemporaries(int folder, bool (*isTarget)(std::string_view name, const void* with),
                           const void* with, bool folderLocked);

// Removes every temporary not yet committed or discarded. Safe in a signal handler and in a
// process about to end without unwinding; only unlinks.
void RemoveTemporaries();

}  // namespace vuk
