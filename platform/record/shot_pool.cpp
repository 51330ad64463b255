// A thread whose job is done finishes it, and every later one done by then, unless another
// thread is finishing already: that one will reach it in turn.
#include "platform/record/shot_pool.h"

#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <csignal>
#include <stdexcept>
#include <string>
#include <system_error>

namespace vuk {

int ShotThreads() {
  int processors = static_cast<int>(std::thread::hardware_concurrency());
  cpu_set_t allowed;
  if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) processors = CPU_COUNT(&allowed);
  return std::clamp(processors, 1, 4);
}

ShotPool::ShotPool(int threads, int maxHeld)
    : threadCount_(std::max(threads, 1)), maxHeld_(std::max(maxHeld, 1)) {}

ShotPool::~ShotPool() {
  Drain();
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  workToDo_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

void ShotPool::Add(std::unique_ptr<PoolJob> job, bool help) {
  std::unique_lock<std::mutex> lock(mutex_);
  if (threads_.empty()) Start();
  const auto room = [this] { return given_ - finishedCount_ < std::uint64_t(maxHeld_); };
  while (help && !room() && !waiting_.empty()) WorkOne(lock);
  finished_.wait(lock, room);
  waiting_.emplace_back(given_++, std::move(job));
  workToDo_.notify_one();
}

void ShotPool::Drain(bool help) {
  std::unique_lock<std::mutex> lock(mutex_);
  while (help && !waiting_.empty()) WorkOne(lock);
  finished_.wait(lock, [this] { return finishedCount_ == given_; });
}

// The threads take no signals: SIGINT and SIGTERM must go to the thread the window watches
// them with, as their default action would end the process on the spot. A thread starts
// with the signal mask of the one that makes it, so all are blocked while they are made.
std::optional<std::system_error> StartWithoutSignals(std::vector<std::thread>& threads,
                                                     int count,
                                                     const std::function<void()>& run) {
  sigset_t all, previous;
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &previous);
  std::optional<std::system_error> failure;
  try {
    for (int i = 0; i < count; ++i) threads.emplace_back(run);
  } catch (const std::system_error& error) {
    failure = error;
  }
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  return failure;
}

void ShotPool::Start() {
  // Too little memory or too many threads (ulimit): one at least is enough to go on.
  const auto failure = StartWithoutSignals(threads_, threadCount_, [this] { Run(); });
  if (failure && threads_.empty()) {
    throw std::runtime_error(std::string("cannot start a thread to write the shots: ") +
                             failure->code().message());
  }
}

void ShotPool::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    workToDo_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
    if (waiting_.empty()) return;
    WorkOne(lock);
  }
}

void ShotPool::WorkOne(std::unique_lock<std::mutex>& lock) {
  auto [number, job] = std::move(waiting_.front());
  waiting_.pop_front();
  lock.unlock();
  job->Work();
  lock.lock();
  worked_.emplace(number, std::move(job));
  if (!finishing_) FinishInOrder(lock);
}

void ShotPool::FinishInOrder(std::unique_lock<std::mutex>& lock) {
  finishing_ = true;
  for (auto next = worked_.find(finishedCount_); next != worked_.end();
       next = worked_.find(finishedCount_)) {
    std::unique_ptr<PoolJob> job = std::move(next->second);
    worked_.erase(next);
    lock.unlock();
    job->Finish();
    job.reset();
    lock.lock();
    ++finishedCount_;
    finished_.notify_all();
  }
  finishing_ = false;
}

}  // namespace vuk
