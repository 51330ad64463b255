// The threads that write shots: jobs done side by side, each finished in the order it was
// given (so shot n appears only after shot n - 1), with a bound on the jobs held at once.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

namespace vuk {

// One job. Neither function may throw.
class PoolJob {
 public:
  virtual ~PoolJob() = default;
  // Runs on one of the pool's threads, alongside other jobs' Work.
  virtual void Work() = 0;
  // Runs after this job's Work and after every job given before has finished; one job
  // finishes at a time.
  virtual void Finish() = 0;
};

// How many threads the shots get: the processors this process may run on, 1 to 4.
int ShotThreads();

// Starts `count` threads running `run` that take no signals (they go to the thread that
// watches for them); gives the failure that stopped it short, the threads started kept.
std::optional<std::system_error> StartWithoutSignals(std::vector<std::thread>& threads,
                                                     int count,
                                                     const std::function<void()>& run);

class ShotPool {
 public:
  // `threads` threads (at least 1), started by the first job; at most `maxHeld` jobs given
  // and not yet finished at once (at least 1).
  ShotPool(int threads, int maxHeld);
  ShotPool(const ShotPool&) = delete;
  ShotPool& operator=(const ShotPool&) = delete;
  // Finishes every job given, then stops the threads.
  ~ShotPool();

  // Hands `job` to the threads; waits first while `maxHeld` jobs are held. With `help`, the
  // caller works jobs itself rather than wait while any has yet to be started.
  void Add(std::unique_ptr<PoolJob> job, bool help = false);
  // Waits until every job given so far has finished; with `help`, works those not started.
  void Drain(bool help = false);

 private:
  void Run();
  // Takes the first waiting job, works it, and finishes what can be finished in order;
  // `lock` is held on entry and on return, and released while the job works.
  void WorkOne(std::unique_lock<std::mutex>& lock);
  void Start();
  // Finishes the jobs that are next in order, while there are any; `lock` is held on entry
  // and on return, and released while a job finishes.
  void FinishInOrder(std::unique_lock<std::mutex>& lock);

  const int threadCount_;
  const int maxHeld_;
  std::mutex mutex_;
  std::condition_variable workToDo_;  // a job waits, or the pool stops
  std::condition_variable finished_;  // a job has finished
  std::deque<std::pair<std::uint64_t, std::unique_ptr<PoolJob>>> waiting_;
  std::map<std::uint64_t, std::unique_ptr<PoolJob>> worked_;  // done, not yet finished
  std::uint64_t given_ = 0;
  std::uint64_t finishedCount_ = 0;  // jobs 0 .. finishedCount_ - 1 have finished
  bool finishing_ = false;           // a thread is finishing jobs
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace vuk
