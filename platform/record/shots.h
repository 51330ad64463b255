// Shots: the page written as a 4-bit indexed PNG (shot_png.h), numbered 0001.png, 0002.png,
// ... in a directory, encoded and written on threads of their own. An older shot replaced
// is let go on threads of its own (file_releaser.h): the file system frees it there, not in
// the rename.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "display/page.h"
#include "platform/record/file_releaser.h"
#include "platform/record/new_file.h"
#include "platform/record/shot_folder.h"
#include "platform/record/shot_png.h"
#include "platform/record/shot_pool.h"

namespace vuk {

// Writes `page` to `path` as a new file (new_file.h); gives the reason when it cannot, and
// then leaves nothing behind, the older file under `path` as it was.
std::optional<std::string> WritePagePng(const Page& page, const std::string& path);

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
  ~ShotWriter();

  // The shots go into `folder` (a ShotFolder's descriptor, held open by the caller while the
  // writer writes); without it the writer opens the directory itself at the first shot.
  void UseFolder(int folder) { folder_ = folder; }

  // Packs `page` as the next numbered shot, to be written in the background; waits first
  // while too many shots are still to be written. A failure is kept (that of the lowest
  // number); no shot after it is given its name, so the shots named are 1 to the one before
  // it, and failed() tells the run to end.
  void Take(const Page& page);
  // A shot has failed (its failure() is known once Wait() returns).
  bool failed() const { return failed_.load(); }

  // Waits until every shot taken so far is written or has failed. The end of the writer
  // waits too.
  void Wait();

  // The shots go on after the first `keep` (the player went back to where the run had taken
  // that many): the next is numbered keep + 1. Those of the run before numbered beyond the
  // last one taken go at DropStale.
  void CutBack(int keep);
  void DropStale();

  int taken() const { return taken_; }
  // The shots given their names: 1 to named(). Call Wait() first.
  int named() const { return named_; }
  // The first failure among the shots written so far: call Wait() first.
  const std::string& failure() const { return failure_; }

 private:
  // The folder's descriptor, opened at the first shot unless given: -1 before.
  int Folder();

  std::string directory_;
  int folder_ = -1;
  bool ownsFolder_ = false;
  int folderError_ = 0;  // why the writer's own opening of the folder failed
  FileReleaser released_;  // the older shots replaced
  int taken_ = 0;
  int most_ = 0;  // the most shots any run of this writer took
  std::string failure_;
  std::atomic<bool> failed_{false};
  int named_ = 0;
  SparePages spare_;
  ShotPool pool_;  // last: its threads stop before the members they use go
};

}  // namespace vuk
