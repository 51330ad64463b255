// Tests of the shot threads: jobs worked side by side and finished in the order given, the
// bound on the jobs held, the end that finishes them all, threads that take no signals, and a
// caller that works waiting jobs itself.
#include "platform/record/shot_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <functional>
#include <future>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

namespace vuk {
namespace {

using std::chrono::milliseconds;

// What the jobs of a test saw.
struct Seen {
  std::atomic<int> working{0};
  std::atomic<int> mostWorking{0};
  std::atomic<bool> finishing{false};
  std::atomic<int> finishesSideBySide{0};
  std::atomic<int> signalsTaken{0};  // jobs whose thread could take SIGINT or SIGTERM
  std::vector<int> finished;         // only Finish touches it, one at a time
};

class RecordingJob final : public PoolJob {
 public:
  RecordingJob(int number, milliseconds work, Seen& seen, std::shared_future<void> gate = {})
      : number_(number), work_(work), seen_(seen), gate_(std::move(gate)) {}

  void Work() override {
    const int now = ++seen_.working;
    int most = seen_.mostWorking;
    while (now > most && !seen_.mostWorking.compare_exchange_weak(most, now)) {
    }
    sigset_t mask;
    pthread_sigmask(SIG_SETMASK, nullptr, &mask);
    if (!sigismember(&mask, SIGINT) || !sigismember(&mask, SIGTERM)) ++seen_.signalsTaken;
    if (gate_.valid()) gate_.wait();
    std::this_thread::sleep_for(work_);
    --seen_.working;
  }

  void Finish() override {
    if (seen_.finishing.exchange(true)) ++seen_.finishesSideBySide;
    std::this_thread::sleep_for(milliseconds(number_ % 2));
    seen_.finished.push_back(number_);
    seen_.finishing = false;
  }

 private:
  int number_;
  milliseconds work_;
  Seen& seen_;
  std::shared_future<void> gate_;
};

TEST(ShotPool, JobsWorkSideBySideAndFinishInTheOrderGiven) {
  Seen seen;
  std::vector<int> given;
  {
    ShotPool pool(4, 8);
    // The later jobs work for less time, so they are done before the earlier ones.
    for (int i = 0; i < 40; ++i) {
      pool.Add(std::make_unique<RecordingJob>(i, milliseconds((40 - i) % 9), seen));
      given.push_back(i);
    }
    pool.Drain();
    EXPECT_EQ(seen.finished, given);
    EXPECT_EQ(seen.working, 0);
    pool.Add(std::make_unique<RecordingJob>(40, milliseconds(0), seen));
    given.push_back(40);
  }  // the end finishes the last job
  EXPECT_EQ(seen.finished, given);
  EXPECT_GE(seen.mostWorking, 2);
  EXPECT_EQ(seen.finishesSideBySide, 0);
  EXPECT_EQ(seen.signalsTaken, 0) << "SIGINT and SIGTERM must stay with the program's threads";
}

TEST(ShotPool, AddWaitsWhileTooManyJobsAreHeld) {
  Seen seen;
  std::promise<void> open;
  const std::shared_future<void> gate = open.get_future().share();
  ShotPool pool(2, 3);
  for (int i = 0; i < 3; ++i) {
    pool.Add(std::make_unique<RecordingJob>(i, milliseconds(0), seen, gate));
  }
  std::atomic<bool> added{false};
  std::thread fourth([&] {
    pool.Add(std::make_unique<RecordingJob>(3, milliseconds(0), seen));
    added = true;
  });
  std::this_thread::sleep_for(milliseconds(50));
  EXPECT_FALSE(added) << "a fourth job was taken while three were held";
  open.set_value();
  fourth.join();
  pool.Drain();
  EXPECT_EQ(seen.finished, (std::vector<int>{0, 1, 2, 3}));
}

// A job that notes the thread it was worked on and the order it finished in.
class ThreadJob final : public PoolJob {
 public:
  using Finished = std::vector<std::pair<int, std::thread::id>>;
  ThreadJob(int number, std::function<void()> work, Finished& finished)
      : number_(number), work_(std::move(work)), finished_(finished) {}
  void Work() override {
    thread_ = std::this_thread::get_id();
    work_();
  }
  void Finish() override { finished_.emplace_back(number_, thread_); }

 private:
  int number_;
  std::function<void()> work_;
  Finished& finished_;
  std::thread::id thread_;
};

TEST(ShotPool, AHelpingCallerWorksWaitingJobsItselfAndTheyStillFinishInOrder) {
  // The pool's one thread is held in job 0 until job 1 works, which only the caller can do.
  std::promise<void> started, release;
  std::shared_future<void> gate = release.get_future().share();
  ThreadJob::Finished finished;
  {
    ShotPool pool(1, 3);
    pool.Add(std::make_unique<ThreadJob>(0, [&] {
      started.set_value();
      gate.wait();
    }, finished), true);
    started.get_future().wait();
    for (int n = 1; n < 10; ++n) {
      pool.Add(std::make_unique<ThreadJob>(n, [&release, n] {
        if (n == 1) release.set_value();
      }, finished), true);
    }
    pool.Drain(true);
    ASSERT_EQ(finished.size(), 10u);
  }
  for (int n = 0; n < 10; ++n) EXPECT_EQ(finished[n].first, n);
  EXPECT_NE(finished[0].second, std::this_thread::get_id());
  EXPECT_EQ(finished[1].second, std::this_thread::get_id());
}

}  // namespace
}  // namespace vuk
