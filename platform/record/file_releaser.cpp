#include "platform/record/file_releaser.h"

#include <unistd.h>

#include <algorithm>

#include "platform/record/shot_pool.h"

namespace vuk {

FileReleaser::FileReleaser(int threads) : threadCount_(std::max(threads, 1)) {}

FileReleaser::~FileReleaser() {
  Drain();
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  work_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

void FileReleaser::Release(int fd) {
  std::unique_lock<std::mutex> lock(mutex_);
  // Started once: none, or fewer, and those there are do the work, or the caller does.
  if (!started_) {
    started_ = true;
    StartWithoutSignals(threads_, threadCount_, [this] { Run(); });
  }
  if (threads_.empty()) {
    lock.unlock();
    ::close(fd);
    return;
  }
  try {
    waiting_.push_back(fd);
  } catch (const std::bad_alloc&) {
    lock.unlock();
    ::close(fd);
    return;
  }
  work_.notify_one();
}

void FileReleaser::Drain() {
  std::unique_lock<std::mutex> lock(mutex_);
  done_.wait(lock, [this] { return waiting_.empty() && closing_ == 0; });
}

void FileReleaser::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    work_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
    if (waiting_.empty()) return;
    const int fd = waiting_.back();
    waiting_.pop_back();
    ++closing_;
    lock.unlock();
    ::close(fd);
    lock.lock();
    --closing_;
    if (waiting_.empty() && closing_ == 0) done_.notify_all();
  }
}

}  // namespace vuk
