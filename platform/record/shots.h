// Shots: the page written as a 4-bit indexed PNG (shot_png.h), numbered 0001.png, 0002.png,
// ... in a directory, encoded and written on threads of their own.
#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "display/page.h"
#include "platform/record/shot_png.h"
#include "platform/record/shot_pool.h"

namespace vuk {

// A shot is written under its name with kPartSuffix and renamed once complete, so that no
// half-written file ever has a shot's name.
inline constexpr const char* kPartSuffix = ".part";

// Writes `page` to `path`; gives the reason when it cannot, and then leaves nothing behind
// (neither `path` nor its part file).
std::optional<std::string> WritePagePng(const Page& page, const std::string& path);

// Makes the shot directory (and its parents) unless it is there; gives the reason when it
// cannot or when the path is something else than a directory.
std::optional<std::string> PrepareShotDirectory(const std::string& directory);

// Packed pages kept for the shots to come: a fresh one each time costs more in page faults
// than the packing itself. Any thread may take and give back.
class SparePages {
 public:
  // A kept one, or a new one; its bytes are anything.
  std::unique_ptr<PackedPage> Take();
  void GiveBack(std::unique_ptr<PackedPage> page);

 private:
  std::mutex mutex_;
  std::vector<std::unique_ptr<PackedPage>> pages_;
};

class ShotWriter {
 public:
  // No shots at all with an empty directory name. The shots are encoded and written on
  // `threads` threads, started by the first shot.
  explicit ShotWriter(std::string directory, int threads = ShotThreads());

  // Packs `page` as the next numbered shot, to be written in the background; waits first
  // while too many shots are still to be written. A failure is kept (that of the lowest
  // number) and the run goes on; the end of the run reports it.
  void Take(const Page& page);

  // Waits until every shot taken so far is written or has failed. The end of the writer
  // waits too.
  void Wait() { pool_.Drain(); }

  // The shots start again from 0001.png (a run replayed from its start); those of the run
  // before numbered beyond the new run's last go at DropStale.
  void Restart();
  void DropStale();

  int taken() const { return taken_; }
  // The first failure among the shots written so far: call Wait() first.
  const std::string& failure() const { return failure_; }

 private:
  std::string directory_;
  int taken_ = 0;
  int most_ = 0;  // the most shots any run of this writer took
  std::string failure_;
  SparePages spare_;
  ShotPool pool_;  // last: its threads stop before the members they use go
};

}  // namespace vuk
