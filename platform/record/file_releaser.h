// Threads of their own that close the descriptors handed to them: an older shot replaced by
// a rename is held open (so the rename only unlinks it) and let go here, where the file
// system's freeing of it, which waits on its journal, keeps no shot waiting.
#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace vuk {

class FileReleaser {
 public:
  // `threads` threads (at least 1), started by the first descriptor.
  explicit FileReleaser(int threads);
  FileReleaser(const FileReleaser&) = delete;
  FileReleaser& operator=(const FileReleaser&) = delete;
  // Closes what is left, then stops the threads.
  ~FileReleaser();

  // Closes `fd` on one of the threads (at once, where none can be started).
  void Release(int fd);
  // Waits until every descriptor handed over is closed.
  void Drain();

 private:
  void Run();

  const int threadCount_;
  std::mutex mutex_;
  std::condition_variable work_;  // a descriptor waits, or the releaser stops
  std::condition_variable done_;  // none waits or is being closed
  std::vector<int> waiting_;
  int closing_ = 0;
  bool stopping_ = false;
  bool started_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace vuk
